// Muzzle dust: a wisp of gun smoke at the muzzle of each shot, drawn just in front of the player. It drifts
// off to the side the player fires toward while rising, and fades out in 40 running steps; a pause holds it
// where it is. Its creator leaves it out at the lowest effects quality.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objdirtpart : public Instance {
public:
    double flightspeed = 0;  // rise in pixels a step, fixed at creation

    void create() override;
    void step() override;
};

}  // namespace cinder
