// The ghouls of the second cut-scene: they walk into the hero's line of fire and fall to any of the
// cut-scenes' shots. They may crowd each other; walls, props and mines still stand in their way.
#pragma once

#include "platform/instance.hpp"
#include "player/objbullets.hpp"

namespace cinder {

class objmina;

class objghoulscene2 : public Instance {
public:
    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;

    void shot_north(objplayerkulka90& bullet);
    void shot_west(objplayerkulka180& bullet);
    void treads_on(objmina& mine);
    void pushed_by(Instance& other);
};

}  // namespace cinder
