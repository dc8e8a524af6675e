// The walking hero of the first cut-scene: he walks to one waypoint, then on to the second, and ends the
// room once he is far enough down it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayerscene1 : public Instance {
public:
    double chod = 0;  // 0 heading for the first waypoint, 1 for the second

    void create() override;
    void step() override;
    void draw() override;
    void rooms_ahead(std::vector<std::string>& out) const override {
        out.push_back("scene2");
        out.push_back("scene3");
    }
};

}  // namespace cinder
