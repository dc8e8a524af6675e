// Text kept inside a box: the boxes of the interface (banners, panels, buttons, rows) draw their words
// through this, so a line that would run past its box is drawn smaller, or broken into lines where the box
// has room for them.
#pragma once

#include <string_view>

#include "platform/dialogs.hpp"

namespace cinder {

// Below this a line in a box of several lines' height is broken at spaces rather than shrunk further.
inline constexpr double readable_text_scale = 0.75;

// How `text` in the current font fits a box `width` wide and `height` tall (0: one line, however tall the
// font): as it stands at scale 1 when it fits; else shrunk until it does; where the box holds two lines or
// more and one line would shrink below readable_text_scale, broken at spaces and then shrunk.
FittedText fit_in_box(std::string_view text, double width, double height = 0);

// Draws fitted text at (x, y) by the current alignment, scaled about that point.
void draw_fitted(double x, double y, const FittedText& fit);
// Draws the fitted text at (x, y) by the current alignment, scaled about that point; returns the fit.
FittedText draw_text_in_box(double x, double y, std::string_view text, double width, double height = 0);

}  // namespace cinder
