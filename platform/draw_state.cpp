// The drawing state the draw calls share (colour, alpha, font, alignment) and the small conversions they
// take.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/draw.hpp"
#include "platform/internal/canvas_impl.hpp"

namespace cinder {

namespace canvas_detail {

DrawState& state() {
    static DrawState s;
    return s;
}

Uint8 alpha_byte(double a) {
    if (!(a > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(a, 1.0) * 255));
}
SDL_Color bgr_color(unsigned bgr, double alpha) {
    return {static_cast<Uint8>(bgr & 255), static_cast<Uint8>((bgr >> 8) & 255),
            static_cast<Uint8>((bgr >> 16) & 255), alpha_byte(alpha)};
}

int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    double f = std::fmod(std::floor(frame), frames);
    if (f < 0) f += frames;
    return static_cast<int>(f);
}

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Splits at "\n" and "\r\n"; a lone "\r" ending a line is dropped, so text typed out up to a line break's
// first half shows no glyph and no jump.
void split_lines(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        size_t end = i;
        if (end > start && text[end - 1] == '\r') --end;
        out.push_back(text.substr(start, end - start));
        start = i + 1;
    }
}

}  // namespace canvas_detail

void draw_set_color(unsigned bgr) { state().color = bgr & 0xFFFFFFu; }
unsigned draw_get_color() { return state().color; }
void draw_set_alpha(double alpha) { state().alpha = alpha; }
double draw_get_alpha() { return state().alpha; }
void draw_set_font(Font font) { state().font = font; }
Font draw_get_font() { return state().font; }
void draw_set_halign(HAlign align) { state().halign = align; }
HAlign draw_get_halign() { return state().halign; }
void draw_set_valign(VAlign align) { state().valign = align; }
VAlign draw_get_valign() { return state().valign; }

}  // namespace cinder
