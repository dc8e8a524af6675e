// The ghouls the cut-scenes leave on the ground: the dying ghoul, where a ghoul is shot, which keeps
// replaying the end of its fall; and the dead ghoul, lying still as scenery.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objscene1dieghoul : public Instance {
public:
    void create() override;
    void animation_end() override;
};

class objscenedeadghoul : public Instance {
public:
    void create() override;
};

// A cut-scene ghoul struck by a shot: the shot and the ghoul go, and a dying ghoul falls where it stood.
void scene_ghoul_shot(Instance& ghoul, Instance& bullet);

}  // namespace cinder
