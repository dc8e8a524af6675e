// The HUD of every play room: placed by the room, it follows the player and draws over his view the bars,
// the weapon and ammunition, the wave, the boss's bar, the pause button, the experience and level, the name
// and the gold; it marks the sprint ready when the rage is full and puts up the pause panel while paused.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

class objGUIdraw : public Instance {
public:
    void step() override;
    void draw() override;

    // True while the HUD shows: not paused, no line step, no death running.
    static bool up();
};

// Widths of the HUD's bars for a value over its maximum: rage over 15 of 165 px, hit points and armour of
// 224 px, experience of 194 px.
double rage_bar_width(double rage);
double hud_bar_width(double value, double maximum, double full);
// The ammunition line, "10/24".
std::string ammo_text(double ammo, double nammo);

}  // namespace cinder
