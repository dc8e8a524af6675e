// The virtual joystick in the bottom-left corner: the stick, which turns a held pointer into the walking
// direction `dir` and the player's `act`, and its touch area, which engages the stick.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

// The stick's numbers, measured from the view's top-left corner in interface pixels.
inline constexpr double joystick_dead_zone = 50;  // a pointer exactly this far from the centre pushes
inline constexpr double joystick_centre_x = 160, joystick_centre_y = 580;
inline constexpr double joyterritory_x = 0, joyterritory_y = 445;

// The stick's frames: centred while engaged, released, pushed past the dead zone.
inline constexpr double joystick_frame_centred = 0, joystick_frame_released = 1, joystick_frame_pushed = 2;

class objjoystick : public Instance {
public:
    void create() override;
    void step() override;
    void global_pointer_released() override;
    void draw() override;

    // True while the stick is drawn: the input gate is open and the player's death is not running.
    bool shown() const;
};

class objjoyterritory : public Instance {
public:
    void create() override;
    void step() override;
    void pointer_held_on() override;
};

// The stick's drawing scale by `joyoption` 0 to 2 (1, 1.25, 1.45); 0 for any other value: nothing drawn.
double joystick_scale(double joyoption);

// Draws the stick's base and knob at the view's corner plus the stick centre, scaled by `joyoption`.
void scr_joyscript(const objjoystick& stick);

}  // namespace cinder
