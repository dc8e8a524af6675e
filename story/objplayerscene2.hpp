// The shooting hero of the second cut-scene: he fires west, one shot an attack, and ends the room once fewer
// than five of the scene's ghouls are left.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayerscene2 : public Instance {
public:
    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back("introscene3"); }
};

}  // namespace cinder
