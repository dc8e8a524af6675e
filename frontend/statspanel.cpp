/*
 * Formats saved numbers as text and draws them as a titled panel of rows. Callers build the row
 * texts first, through whole_text and time_text; draw_stats_panel then paints from back to front:
 * frame, bands, title, rows. The layout constants tie bands and text together, so moving one means
 * checking the others.
 */
#include "frontend/statspanel.hpp"

#include <cmath>

#include "game/colours.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/text_fit.hpp"

namespace cinder {

namespace {
constexpr double panel_x = 0, panel_y = -5, panel_w = 1280, panel_h = 650;
constexpr double band_alpha = 0.4;
constexpr double band_left = 40, band_right = 1240, band_above = 6, band_h = 50;
// The title sits in the middle of its band: 10 + 54 / 2 = 37.
constexpr double title_x = 640, title_y = 37, title_band_top = 10, title_band_h = 54;
constexpr double label_x = 140, value_right = label_x + stats_row_width, first_row_y = 115, row_gap = 50;
}  // namespace

std::string whole_text(double v) {
    if (!std::isfinite(v)) return "0";
    return format_real(std::trunc(v) + 0.0);  // + 0.0: a -0 shows as 0
}

// Nothing carries over: 75 seconds alone read "75s", and 59.9 read "59s".
std::string time_text(double h, double m, double s) {
    if (h < 1 && m < 1) return whole_text(s) + "s";
    if (h < 1) return whole_text(m) + "m " + whole_text(s) + "s";
    return whole_text(h) + "h " + whole_text(m) + "m " + whole_text(s) + "s";
}

void draw_stats_panel(const char* title, const std::array<StatsRow, stats_row_count>& rows) {
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_sprite_stretched("bigborder", 0, panel_x, panel_y, panel_w, panel_h);
    draw_sprite_stretched_ext("blackbox", 0, band_left, title_band_top, band_right - band_left, title_band_h,
                              untinted, band_alpha);
    // Rows count from 1 here, so the even ones get a band; row 2's starts at 115 + 50 - 6 = 159.
    for (int row = 2; row <= stats_row_count; row += 2) {
        const double y = first_row_y + row_gap * (row - 1) - band_above;
        draw_sprite_stretched_ext("blackbox", 0, band_left, y, band_right - band_left, band_h, untinted,
                                  band_alpha);
    }
    draw_set_color(white);
    draw_set_font(Font::fonttitle);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_text_in_box(title_x, title_y, title, band_right - band_left - 2 * stats_column_gap);

    draw_set_font(Font::fontlist);
    draw_set_valign(VAlign::top);
    for (int i = 0; i < stats_row_count; ++i) {
        const double y = first_row_y + row_gap * i;
        // The value keeps its place at the right; the label keeps clear of it.
        draw_set_halign(HAlign::right);
        draw_text_in_box(value_right, y, rows[i].value, stats_row_width);
        draw_set_halign(HAlign::left);
        // The label gets what the value leaves: beside a value 120 wide, 1000 - 40 - 120 = 840.
        draw_text_in_box(label_x, y, rows[i].label,
                         stats_row_width - stats_column_gap - string_width(rows[i].value));
    }
}

}  // namespace cinder
