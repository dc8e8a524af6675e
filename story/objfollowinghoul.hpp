// The ghouls of the first cut-scene: they chase the walking hero, stop before a shooting Bardin and one of
// them strikes him down. Only Bardin's northward shots fell them. Without Bardin they cross the hero's way
// and leave the room.
#pragma once

#include "platform/instance.hpp"
#include "player/objbullets.hpp"

namespace cinder {

class objbarrier;
class objtorch;
class objrozbityvuz;
class objstrom;

class objfollowinghoul : public Instance {
public:
    double dojdu = 0;  // without Bardin: 0 heading for the second waypoint, 1 leaving the room

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;

    void shot_by(objplayerkulka90& bullet);
    void pushed_by(Instance& other);
};

}  // namespace cinder
