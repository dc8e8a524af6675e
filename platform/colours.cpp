// Colours from components: red, green and blue, or hue, saturation and value.
#include <algorithm>
#include <cmath>

#include "platform/draw.hpp"
#include "platform/geometry.hpp"
#include "platform/internal/canvas_impl.hpp"
#include "platform/value.hpp"

namespace cinder {

namespace {
// NaN must be caught before the clamp, which would pass it on to lround, whose result is then
// unspecified.
unsigned channel(double v) {
    return std::isfinite(v) ? static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 255.0))) : 0;
}
}  // namespace

// Red takes the lowest byte: (255, 128, 0) gives 0x0080FF.
unsigned make_color_rgb(double r, double g, double b) {
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

// Hue wraps while saturation and value clamp, each on a 0 to 255 scale: (85, 255, 255) is 120
// degrees, pure green.
unsigned make_color_hsv(double h, double s, double v) {
    if (!finite({h, s, v})) return 0;
    const double hue = wrap_degrees(h / 255.0 * 360.0) / 60.0;
    const double sat = std::clamp(s / 255.0, 0.0, 1.0), val = std::clamp(v / 255.0, 0.0, 1.0);
    const double chroma = val * sat, m = val - chroma;
    // Climbs from 0 to chroma across even sectors and falls back across odd ones, so neighbouring
    // sectors meet without a jump.
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (whole<int>(hue) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    // Adding m brings the largest channel up to val.
    return make_color_rgb((r + m) * 255, (g + m) * 255, (b + m) * 255);
}

}  // namespace cinder
