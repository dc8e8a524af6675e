// A foot soldier's blow: made 50 px ahead of him, it snaps onto the nearest zombie within reach, and that
// zombie takes it; one that finds nothing, or that no zombie takes, is gone by the end of its first step.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objwoundcollider : public Instance {
public:
    void create() override;
    void end_step() override;
};

// One of the four metal sounds of a blow or a bite on a soldier, a quarter each.
void play_metal_sound();

}  // namespace cinder
