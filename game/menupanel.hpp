// What the menu screens of rows share: the panel over the screen, the dark bands behind every other row, and
// plain text in one call.
#pragma once

#include <string_view>

#include "platform/canvas.hpp"

namespace cinder {

inline constexpr double menu_row_first_centre = 100;  // the centre of the first row
inline constexpr double menu_row_pitch = 110;         // rows are 110 px apart

// The centre height of row k, counted from 0.
constexpr double menu_row_centre(int k) { return menu_row_first_centre + menu_row_pitch * k; }

// The panel frame stretched over 1280 by 650 from (0, -5).
void draw_menu_panel();
// Translucent black bands behind the 1st, 3rd, 5th ... of `rows` rows.
void draw_menu_row_bands(int rows);
// Text with its colour, font and alignment, centred vertically on y, kept `width` wide at most when a width
// is given; the drawing state is left as it was.
void draw_menu_text(double x, double y, std::string_view text, Font font, unsigned colour, HAlign align,
                    double width = 0);

}  // namespace cinder
