/*
 * Takes the smaller of the width and height ratios as the scale, and hands over to fit_text only
 * when that line would be too small and the box has height for two.
 */
#include "platform/text_fit.hpp"

#include <algorithm>
#include <string>

#include "platform/draw.hpp"

namespace cinder {

FittedText fit_in_box(std::string_view text, double width, double height) {
    FittedText fit{std::string(text), 1};
    const double w = string_width(text), h = string_height(text);
    const double line = string_height("A");
    if (w <= width && (height <= 0 || h <= height)) return fit;
    if (width <= 0 || w <= 0) return fit;
    double scale = width / w;
    if (height > 0 && h > 0) scale = std::min(scale, height / h);
    fit.scale = scale;
    if (scale >= readable_text_scale || height < 2 * line) return fit;
    return fit_text(text, width, height, line, [](std::string_view s) { return string_width(s); });
}

void draw_fitted(double x, double y, const FittedText& fit) {
    if (fit.scale == 1)
        draw_text(x, y, fit.text);
    else
        draw_text_transformed(x, y, fit.text, fit.scale, fit.scale, 0);
}

FittedText draw_text_in_box(double x, double y, std::string_view text, double width, double height) {
    FittedText fit = fit_in_box(text, width, height);
    draw_fitted(x, y, fit);
    return fit;
}

}  // namespace cinder
