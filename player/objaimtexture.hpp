// The auto-aim cone: an invisible instance on the player, turned to his facing, whose collision shape is the
// zone in which zombies are aimed at. It makes the crosshair target and releases it when the zone is empty.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

class objaimtexture : public Instance {
public:
    void step() override;
};

// The object type that auto-aim takes its targets from, looked up by name at every use so that aiming does
// nothing while the game has no such type: "objzombie". Tests point it at a stand-in of their own.
const std::string& autoaim_target_type();
void set_autoaim_target_type(std::string name);

}  // namespace cinder
