// Muzzle sparks of the four facings: each jumps to its facing's muzzle, flies off within 15 degrees of the
// facing just in front of the player and fades out in 13 running steps; a pause stops it where it is (its
// twinkle runs on). Their creators make them only at the highest effects quality.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class ShotPart : public Instance {
public:
    double ranspeed = 0;  // flight speed in pixels a step, fixed at creation

    void step() override;

protected:
    // Sets the start values for a facing and moves by that facing's muzzle offset.
    void start(double facing, double jump_x, double jump_y);
};

class objshotpart0 : public ShotPart {
public:
    void create() override;
};

class objshotpart90 : public ShotPart {
public:
    void create() override;
};

class objshotpart180 : public ShotPart {
public:
    void create() override;
};

class objshotpart270 : public ShotPart {
public:
    void create() override;
};

}  // namespace cinder
