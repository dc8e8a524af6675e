// The burst over the pet's or the tower's card when it gains a level: it stands at a fixed point of the
// menu room, spreads and fades out in 8 steps.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objpetlevelupeffect : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
