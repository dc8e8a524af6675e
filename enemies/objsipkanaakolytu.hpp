// The arrow at the player's feet that points to the boss, alive or dead, while the player is far from it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objsipkanaakolytu : public Instance {
public:
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

private:
    // At the player, just in front of him, turned toward the boss.
    void follow();
};

}  // namespace cinder
