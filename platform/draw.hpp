// The draw calls of the game, acting on canvas() in room coordinates, with drawing state that persists
// between calls: colour, alpha, font and alignment. Colours are blue-green-red integers (255 is red).
#pragma once

#include <string_view>

#include "platform/canvas.hpp"

namespace cinder {

struct Sprite;

// Sprites. The frame's whole part is used, wrapped over the frame count (negatives too). A name the manifest
// lacks draws a placeholder. The plain and stretched forms draw untinted at the current drawing alpha.
void draw_sprite(std::string_view sprite, double frame, double x, double y);
void draw_sprite(const Sprite& sprite, double frame, double x, double y);
// The origin lands on (x, y); negative scales mirror about it; the angle turns counterclockwise about it, in
// degrees; blend multiplies the sprite's colours.
void draw_sprite_ext(std::string_view sprite, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha);
void draw_sprite_ext(const Sprite& sprite, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha);
// Stretched over w x h from the top-left corner (x, y); the origin is ignored; a negative size mirrors.
void draw_sprite_stretched(std::string_view sprite, double frame, double x, double y, double w, double h);
void draw_sprite_stretched(const Sprite& sprite, double frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(std::string_view sprite, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha);
void draw_sprite_stretched_ext(const Sprite& sprite, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha);
// Part of an image file, unscaled and untinted, its top-left at (dx, dy): ground tiles.
void draw_image_part(std::string_view image_path, double sx, double sy, double sw, double sh, double dx,
                     double dy);

// Shapes in the current colour and alpha. A filled rectangle covers x1 <= x < x2, y1 <= y < y2 (corners in
// any order); an outline traces its border.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_circle(double x, double y, double r, bool outline);
// A line with a filled head at (x2, y2): head_size long and as wide.
void draw_arrow(double x1, double y1, double x2, double y2, double head_size);
// Fills the whole target, ignoring the view and the alpha.
void draw_clear(unsigned bgr);

// Text in the current font, colour, alpha and alignment. UTF-8; "\n" and "\r\n" break lines ("#" is an
// ordinary character); a lone "\r" at a line's end is ignored. Horizontal alignment applies to each line,
// vertical to the block.
void draw_text(double x, double y, std::string_view text);
// Scaled about (x, y) and turned counterclockwise about it, in degrees.
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle);
double string_width(std::string_view text);   // the widest line
double string_height(std::string_view text);  // lines x line height; "" is one line

// Drawing state. Defaults: black, alpha 1, fontsmall, left, top.
void draw_set_color(unsigned bgr);
unsigned draw_get_color();
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_font(Font font);
Font draw_get_font();
void draw_set_halign(HAlign align);
HAlign draw_get_halign();
void draw_set_valign(VAlign align);
VAlign draw_get_valign();

// Saves the drawing state (colour, alpha, font, alignment) and puts it back when it goes out of scope, so a
// draw event may set what it needs without changing what the next instance draws with.
class DrawStateGuard {
public:
    DrawStateGuard()
        : colour_(draw_get_color()),
          alpha_(draw_get_alpha()),
          font_(draw_get_font()),
          halign_(draw_get_halign()),
          valign_(draw_get_valign()) {}
    ~DrawStateGuard() {
        draw_set_color(colour_);
        draw_set_alpha(alpha_);
        draw_set_font(font_);
        draw_set_halign(halign_);
        draw_set_valign(valign_);
    }
    DrawStateGuard(const DrawStateGuard&) = delete;
    DrawStateGuard& operator=(const DrawStateGuard&) = delete;

private:
    unsigned colour_;
    double alpha_;
    Font font_;
    HAlign halign_;
    VAlign valign_;
};

// Colours from components on 0-255 scales (hue too: 255 is a full turn).
unsigned make_color_rgb(double r, double g, double b);
unsigned make_color_hsv(double h, double s, double v);

}  // namespace cinder
