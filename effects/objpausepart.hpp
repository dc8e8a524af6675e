// Pause-screen particles: motes, soft circles, large soft particles and dark smoke that live only while the
// game is paused (heawen 1) and vanish in the first step that finds it 0.
#pragma once

#include "game/depths.hpp"
#include "platform/instance.hpp"

namespace cinder {

// Shared by the three risers: a horizontal random walk and a steady climb while paused.
class PauseRiser : public Instance {
public:
    double flightspeed = 0;  // rise in pixels a step
    double turninspeed = 0;  // horizontal speed in pixels a step, a random walk from 0

protected:
    // Walks, rises, fades by the type's own rule; false when the particle has destroyed itself.
    bool rise(double walk);
    virtual void fade() = 0;
};

// A large soft particle; nothing creates it, a room may place it.
class objpausepart : public PauseRiser {
public:
    void create() override;
    void step() override;

protected:
    void fade() override;
};

// Motes and soft circles share their phases: fade in, hold, fade out.
class PhasedRiser : public PauseRiser {
public:
    double chod = 0;     // 0 fading in, 1 holding, 2 fading out
    double timing1 = 0;  // steps spent holding
    double timing2 = 0;  // hold length

    void step() override;

protected:
    void start(double scale);
    void fade() override;
};

// A small glowing mote (the logo's and the pause panel's).
class objpauseflydirt : public PhasedRiser {
public:
    void create() override;
};

// A large soft circle (the logo's).
class objkruzok : public PhasedRiser {
public:
    void create() override;
};

// A dark smoke puff that drifts up and turns slowly.
class objpausepart3 : public Instance {
public:
    double flightspeed = 0;  // drift speed along the start direction
    double anglespeed = 0;   // turn in degrees a step
    double chod = 0;         // 0 fading in, 1 holding, 2 fading out
    double wannabe = 0;      // steps spent holding
    double waitspeed = 0;    // hold length

    void create() override;
    void step() override;
};

}  // namespace cinder
