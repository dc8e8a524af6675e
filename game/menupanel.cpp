/*
 * Draws the frame, row bands and text of the menu screens; the bands take their place from the
 * header's row centres, so both move together.
 */
#include "game/menupanel.hpp"

#include "game/colours.hpp"
#include "platform/draw.hpp"
#include "platform/text_fit.hpp"

namespace cinder {

namespace {
constexpr double panel_x = 0, panel_y = -5, panel_w = 1280, panel_h = 650;
constexpr double band_x = 55, band_w = 1187;
constexpr double band_alpha = 0.4;
}  // namespace

void draw_menu_panel() { draw_sprite_stretched("bigborder", 0, panel_x, panel_y, panel_w, panel_h); }

void draw_menu_row_bands(int rows) {
    // A band reaches half a pitch above and below its centre: row 0 covers y 45 to 155, row 2
    // covers 265 to 375, and row 1 stays bare.
    for (int k = 0; k < rows; k += 2)
        draw_sprite_stretched_ext("blackbox", 0, band_x, menu_row_centre(k) - menu_row_pitch / 2, band_w,
                                  menu_row_pitch, white, band_alpha);
}

void draw_menu_text(double x, double y, std::string_view text, Font font, unsigned colour, HAlign align,
                    double width) {
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_font(font);
    draw_set_color(colour);
    draw_set_halign(align);
    draw_set_valign(VAlign::middle);
    if (width > 0)
        draw_text_in_box(x, y, text, width);
    else
        draw_text(x, y, text);
}

}  // namespace cinder
