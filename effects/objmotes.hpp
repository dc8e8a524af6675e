// Ambient motes: small specks that fade in, float in a random direction and fade out, kept at a steady number
// round the view by a room-placed keeper at the highest fog quality; larger on the camp screen.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

inline constexpr int mote_target = 80;  // the keeper holds this many motes round the view

class objbfeffect : public Instance {
public:
    double gospeeds = 0;  // its pace in pixels a step
    double chod = 0;      // 0 fading in, 1 holding and then fading out
    double timing = 0;    // steps spent in phase 1
    double maxtimer = 0;  // how long it holds before it fades out

    void create() override;
    void step() override;
    void end_step() override;
};

class objeffecter : public Instance {
public:
    bool seeded = false;  // its first motes are made

    void step() override;
};

}  // namespace cinder
