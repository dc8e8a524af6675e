/*
 * Draws the choice cards and panel parts of two menus and handles the click that picks a kind. The
 * cards of one menu meet in a single global behind chosen(): a release on a card stores its kind
 * there, and each card compares that value with its own kind in its step, so picking one deselects
 * the rest with no message between them. The free functions hold no state; they place things from
 * the caller's coordinates, and what is drawn later lies on top.
 */
#include "defences/defencemenu.hpp"

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/menupanel.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {
constexpr double frame_idle = 0, frame_chosen = 1;
constexpr double badge_scale = 0.7, badge_dx = 45, badge_dy = -45;
constexpr double label_dx = 85, label_dy = -45;
constexpr double label_shadow = 2;

constexpr double exp_full = 500, exp_bar_w = 165, exp_bar_h = 12;

// The negative horizontal scale mirrors the strip.
constexpr double strip_dx = 126, strip_dy = 58, strip_xscale = -0.7, strip_yscale = 0.35, strip_alpha = 0.9;
constexpr double price_dx = 112, price_dy = 70;
constexpr double coin_w = 48, coin_h = 36, coin_gap = 6, coin_scale = 0.6;

constexpr double purse_bar_x = 1050, purse_bar_y = 76;
constexpr double purse_right = 1180, purse_coin_x = 1188, purse_y = 48;

constexpr double frame_x = 12, frame_y = 50, frame_w = 560, frame_h = 560;

constexpr double card_dx = -330, card_dy = -30, card_xscale = 0.9;
constexpr double card_w = 230, card_h = 60, card_origin_y = 50;  // the card at scale 1, laid by its corner
constexpr double card_alpha = 0.8;
constexpr double card_text_shadow = 2;
}  // namespace

void ChoiceButton::create() {
    image_speed = 0;
    image_index = frame_idle;
}

void ChoiceButton::step() { image_index = chosen() == kind() ? frame_chosen : frame_idle; }

void ChoiceButton::pointer_released_on() {
    sound_play("so_buttonhit1");
    // Kind 0 passes without asking unlocked(), so the choice can be cleared at any time. A locked
    // card still clicks but leaves the global alone.
    if (kind() == 0 || unlocked()) chosen() = kind();
}

void ChoiceButton::draw() {
    draw_self();
    draw_picture();
    const double lx = x + label_dx, ly = y + label_dy;
    if (kind() != 0 && !unlocked()) {
        // The mark takes the card's frame and scale; the return below keeps a locked kind's title,
        // level and extras hidden.
        draw_sprite_ext("sprquestionmarkicon", image_index, x, y, image_xscale, image_yscale, 0, untinted, 1);
        draw_choice_label(lx, ly, "Unknown");
        return;
    }
    draw_choice_label(lx, ly, title());
    if (kind() == 0) return;
    draw_level_icon(x + badge_dx, y + badge_dy, badge_scale, level(), Font::fontbutton);
    draw_extra();
}

void draw_choice_label(double x, double y, const std::string& text) {
    // The black copy goes first so that the white text covers it.
    draw_menu_text(x - label_shadow, y - label_shadow, text, Font::fontlist, black, HAlign::left);
    draw_menu_text(x, y, text, Font::fontlist, white, HAlign::left);
}

void draw_exp_bar(double x, double y, double exp) {
    // The filled share is held to 0 to 1: exp 125 gives 0.25, a fill 41.25 px wide, and 500 or
    // more fills all 165. A negative or NaN value fails both tests and leaves the bar empty.
    const double part = exp >= exp_full ? 1 : exp > 0 ? exp / exp_full : 0;
    draw_sprite_stretched("bghud", 0, x, y, exp_bar_w, exp_bar_h);
    draw_sprite_stretched("exphud", 0, x, y, exp_bar_w * part, exp_bar_h);
    draw_sprite("sprragebarframe", 0, x, y);
}

void draw_price_line(double bx, double by, const std::string& text, bool coin) {
    draw_sprite_ext("newsprintingbg", 0, bx + strip_dx, by + strip_dy, strip_xscale, strip_yscale, 0,
                    untinted, strip_alpha);
    const double right = bx + price_dx, y = by + price_dy;
    draw_menu_text(right, y, text, Font::fontsmall, gold_colour, HAlign::right);
    if (!coin) return;
    const DrawStateGuard keep;
    draw_set_font(Font::fontsmall);
    // The price is right-aligned, so its left end must be measured, with the font it was drawn in
    // set first.
    const double left = right - string_width(text);
    // The coin is 48 x 0.6 = 28.8 px wide, so with the gap its x lies 34.8 px left of the text; y
    // is raised by half its height, 10.8 px.
    draw_sprite_ext("gold", 0, left - coin_gap - coin_w * coin_scale, y - coin_h * coin_scale / 2, coin_scale,
                    coin_scale, 0, untinted, 1);
}

void draw_gold_readout() {
    draw_sprite("sprnamebar", 0, purse_bar_x, purse_bar_y);
    draw_menu_text(purse_right, purse_y, format_real(gs().penize), Font::fontsmall, gold_colour,
                   HAlign::right);
    draw_sprite("gold", 0, purse_coin_x, purse_y - coin_h / 2);
}

void draw_choice_frame() { draw_sprite_stretched("bigborder", 0, frame_x, frame_y, frame_w, frame_h); }

CardPlace draw_card_frame(double bx, double by, double yscale) {
    const double left = bx + card_dx, top = by + card_dy - card_origin_y * yscale;
    const double w = card_w * card_xscale, h = card_h * yscale;
    draw_sprite_stretched_ext("sproboustranyborder", 0, left, top, w, h, untinted, card_alpha);
    return {left, top, w, h};
}

void draw_card_text(double x, double y, const std::string& text, Font font) {
    draw_menu_text(x - card_text_shadow, y + card_text_shadow, text, font, black, HAlign::center);
    draw_menu_text(x, y, text, font, white, HAlign::center);
}

void draw_level_icon(double x, double y, double scale, double level, Font font) {
    draw_sprite_ext("levelkolo", 0, x, y, scale, scale, 0, untinted, 1);
    draw_menu_text(x, y, format_real(level), font, white, HAlign::center);
}

}  // namespace cinder
