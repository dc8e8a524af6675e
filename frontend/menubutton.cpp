/*
 * Turns pointer events into a button's frame, sound and action. Entering or pressing lights it;
 * leaving or releasing returns it to idle, and a release over it then calls on_release, which
 * derived buttons override. image_index also records whether the button is already lit, which
 * decides the press sound.
 */
#include "frontend/menubutton.hpp"

#include "frontend/colours.hpp"
#include "frontend/gamestate.hpp"
#include "frontend/sound.hpp"
#include "platform/draw.hpp"

namespace cinder {

namespace {
constexpr double frame_idle = 0, frame_lit = 1;
constexpr double outline_offsets[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
}  // namespace

void MenuButton::create() {
    image_speed = 0;
    image_index = frame_idle;
    if (home) {
        x = home->x;
        y = home->y;
    }
}

void MenuButton::pointer_enter() {
    if (!reacts_to_enter) return;
    sound_play("so_buttonhit1");
    image_index = frame_lit;
}

// The frame is tested before it is lit: with when_idle, a press after an entering that already
// sounded finds frame 1 and stays silent.
void MenuButton::pointer_pressed_on() {
    // A press sounds only when it finds the button idle, unless the button sounds on every press.
    if (press_sound == PressSound::every_press ||
        (press_sound == PressSound::when_idle && image_index == frame_idle))
        sound_play("so_buttonhit1");
    image_index = frame_lit;
}

void MenuButton::pointer_leave() { image_index = frame_idle; }

void MenuButton::pointer_released_on() {
    // Back to idle before the action, since on_release may leave or restart the room.
    image_index = frame_idle;
    on_release();
}

void MenuButton::global_pointer_released() { image_index = frame_idle; }

void MenuButton::draw() {
    draw_self();
    draw_label();
}

void MenuButton::draw_label() const {
    if (!label.empty()) draw_white_text(x, y - label_rise, label, label_font);
}

void MenuButton::play_click() { sound_play("so_buttonhit2"); }

void MenuButton::keep_music_playing() { sound_keep_playing("so_human1"); }

void MenuButton::draw_white_text(double x, double y, const std::string& text, Font font, bool outlined) {
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_font(font);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    // The black copies go first so that the white text lies on top.
    if (outlined) {
        draw_set_color(black);
        for (const auto& o : outline_offsets) draw_text(x + o[0], y + o[1], text);
    }
    draw_set_color(white);
    draw_text(x, y, text);
}

}  // namespace cinder
