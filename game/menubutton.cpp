/*
 * Handles the pointer events of a menu button and draws its label, using image_index both as the
 * picture shown and as the record of whether the button is lit. Entering or pressing lights it;
 * leaving or any release puts it back to idle. Derived buttons supply the action through
 * on_release.
 */
#include "game/menubutton.hpp"

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text_fit.hpp"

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

// The sound test must precede the change of frame: a button already lit by pointer_enter stays
// silent here under when_idle.
void MenuButton::pointer_pressed_on() {
    // A press sounds only when it finds the button idle, unless the button sounds on every press.
    if (press_sound == PressSound::every_press ||
        (press_sound == PressSound::when_idle && image_index == frame_idle))
        sound_play("so_buttonhit1");
    image_index = frame_lit;
}

void MenuButton::pointer_leave() { image_index = frame_idle; }

void MenuButton::pointer_released_on() {
    image_index = frame_idle;
    on_release();
}

void MenuButton::global_pointer_released() { image_index = frame_idle; }

void MenuButton::draw() {
    draw_self();
    draw_label();
}

void MenuButton::draw_label() const {
    const std::string text = shown_label();
    if (!text.empty()) draw_white_text(x, y - label_rise, text, label_font, false, label_width());
}

// A box 200 px wide leaves 176 for the label. At 24 px or less the result is not positive, which
// draw_white_text takes as no limit.
double MenuButton::label_width() const { return bbox().width() - 2 * button_label_margin; }

void MenuButton::play_click() { sound_play("so_buttonhit2"); }

void MenuButton::keep_music_playing() { sound_keep_playing("so_human1"); }

void MenuButton::draw_white_text(double x, double y, const std::string& text, Font font, bool outlined,
                                 double width) {
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_font(font);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    const FittedText fit = width > 0 ? fit_in_box(text, width) : FittedText{text, 1};
    if (outlined) {
        draw_set_color(black);
        // The black copies go first so that the white text covers their middle.
        for (const auto& o : outline_offsets) draw_fitted(x + o[0], y + o[1], fit);
    }
    draw_set_color(white);
    draw_fitted(x, y, fit);
}

}  // namespace cinder
