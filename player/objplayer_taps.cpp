// The player's taps on the field: a tap in the top-left corner pauses the game when it is lifted, and a press
// on the rest of the field, clear of the corner's row and column, leaves the soldiers' selection probe.
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"
#include "player/objplayerdeath.hpp"

namespace cinder {

namespace {
constexpr double pause_corner = 140;  // the square at the view's top-left corner that pauses

const TypeRef probe_type("objmousepressed");

// The pointer measured from the view's top-left corner.
Vec2 pointer_in_view() {
    const Vec2 p = world().pointer_room(), c = world().view_corner();
    return {p.x - c.x, p.y - c.y};
}
bool in_pause_corner(Vec2 p) { return p.x < pause_corner && p.y < pause_corner; }
bool in_marking_field(Vec2 p) { return p.x >= pause_corner && p.y >= pause_corner; }
bool dead() { return count<objplayerdeath>() != 0; }
// The pause tap needs the game running, no line step and no death.
bool pause_open() { return gs().heawen == 0 && !dialog_is_line_step(gs().dialog) && !dead(); }
}  // namespace

void objplayer::global_pointer_pressed() {
    const Vec2 p = pointer_in_view();
    if (in_pause_corner(p) && pause_open()) pausin = 1;
    // The line steps do not block the probe.
    if (in_marking_field(p) && !dead() && gs().heawen == 0) {
        const Vec2 at = world().pointer_room();
        instance_create(probe_type, at.x, at.y);
    }
}

void objplayer::global_pointer_released() {
    pausin = 0;
    if (in_pause_corner(pointer_in_view()) && pause_open()) {
        sound_play("so_gamepause");
        gs().heawen = 1;
    }
}

}  // namespace cinder
