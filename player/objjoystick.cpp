// The virtual joystick: the stick measures the held pointer against its centre each step and hands the
// result to the player through `dir` and his `act`; the touch area beneath it engages the stick.
#include "player/objjoystick.hpp"

#include <array>

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr std::array<double, 3> scale_by_option = {1, 1.25, 1.45};  // SMALL, MEDIUM, LARGE

void set_player_act(double act) {
    if (objplayer* p = first<objplayer>()) p->act = act;
}
}  // namespace

double joystick_scale(double joyoption) {
    for (size_t k = 0; k < scale_by_option.size(); ++k)
        if (joyoption == static_cast<double>(k)) return scale_by_option[k];
    return 0;
}

void objjoystick::create() {
    image_speed = 0;
    image_index = joystick_frame_centred;
    gs().acting = 0;
    gs().dir = 0;
}

void objjoystick::step() {
    GameState& g = gs();
    if (g.acting == 1) {
        // Measured from where the last step left the stick: the centre trails a scrolling view by a step.
        const Vec2 p = world().pointer_room();
        if (point_distance(x, y, p.x, p.y) >= joystick_dead_zone) {
            image_index = joystick_frame_pushed;
            g.dir = point_direction(x, y, p.x, p.y);
            image_angle = g.dir;
            set_player_act(1);
        } else {
            image_index = joystick_frame_centred;
            g.dir = 0;
            set_player_act(0);
        }
    }
    keep_at_view_corner(joystick_centre_x, joystick_centre_y);
}

void objjoystick::global_pointer_released() {
    gs().acting = 0;
    gs().dir = 0;
    set_player_act(0);
    image_index = joystick_frame_released;
}

bool objjoystick::shown() const { return player_input_open() && count(player_death_type) == 0; }

void objjoystick::draw() {
    if (shown()) scr_joyscript(*this);
}

void scr_joyscript(const objjoystick& stick) {
    const double s = joystick_scale(gs().joyoption);
    if (s == 0) return;
    const Vec2 c = world().view_corner();
    const double cx = c.x + joystick_centre_x, cy = c.y + joystick_centre_y;
    draw_sprite_ext("joystickbg", stick.image_index, cx, cy, s, s, 0, untinted, 1);
    if (stick.sprite_index)
        draw_sprite_ext(*stick.sprite_index, stick.image_index, cx, cy, s, s, stick.image_angle, untinted, 1);
}

void objjoyterritory::create() {
    gs().heawen = 0;  // making the touch controls also ends any pause
}

void objjoyterritory::step() { keep_at_view_corner(joyterritory_x, joyterritory_y); }

void objjoyterritory::pointer_held_on() {
    GameState& g = gs();
    // Not while paused, in a line step or at the story's start.
    if (g.heawen != 0 || dialog_is_line_step(g.dialog) || g.dialog == story_start) return;
    if (g.acting == 0) g.acting = 1;
}

namespace {
const Registrar<objjoystick> registered_stick("objjoystick", [](TypeBuilder<objjoystick>& t) {
    t.sprite("sprjoystick").depth(controls_depth).preloads("joystickbg");  // the base it draws under the knob
});
// Never drawn: its art only gives the area its extent.
const Registrar<objjoyterritory> registered_area("objjoyterritory", [](TypeBuilder<objjoyterritory>& t) {
    t.sprite("sprjoyterritory").visible(false);
});
}  // namespace

}  // namespace cinder
