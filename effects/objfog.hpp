// Drifting fog: large faint clouds that drift east across a room, released by one of two room-placed spawners
// (a band one view high left of the room, or the whole height of the room at the spawner's x), thinned by the
// fog quality and held still by a pause. A no-fog zone ends every cloud that touches it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objnofogzone : public Instance {};

class objmlha : public Instance {
public:
    double movinspeed = 0;  // its eastward pace in pixels a step, fixed at creation

    void create() override;
    void step() override;
    void touch_nofogzone(objnofogzone&);
};

class objmlhovac : public Instance {
public:
    void step() override;
};

class objingamemlhaspawn : public Instance {
public:
    void step() override;
};

}  // namespace cinder
