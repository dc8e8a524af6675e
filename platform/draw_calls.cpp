// The draw calls of the game (see platform/draw.hpp): sprites, images, shapes and text, issued to canvas().
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/geometry.hpp"
#include "platform/input.hpp"
#include "platform/internal/canvas_impl.hpp"

namespace cinder {

namespace {

// Looked up again for each call, so nothing here holds on to a canvas between draws.
Canvas::Impl& target() { return canvas_impl(canvas()); }

// Copies with a tint and an alpha, turned counterclockwise about `center` (relative to dst).
void copy(Canvas::Impl& c, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
          SDL_FPoint center, int flip, unsigned blend, double alpha) {
    // SDL's positive angles turn clockwise on a screen whose y grows downward, so the
    // counterclockwise angle the draw calls take is negated here, once for all callers.
    Call call{CallKind::copy, bgr_color(blend, alpha), flip, tex, src, dst, -wrap_degrees(angle), center};
    if (call.angle == 0) call.angle = 0;  // no negative zero: an unturned copy takes the plain path
    c.issue(call);
}

// An unturned sprite of one colour is that colour, tinted, over its rectangle: a fill costs far less than a
// scaled copy.
void fill_uniform(Canvas::Impl& c, const SpriteTexture& t, const SDL_FRect& dst, unsigned blend,
                  double alpha) {
    // Each channel is multiplied as a fraction of 255, rounding down: a 200 under a tint of 128
    // gives 200 * 128 / 255 = 100, and a tint of 255 leaves the channel as it was.
    const SDL_Color tint = bgr_color(blend, alpha);
    const SDL_Color fill{Uint8(t.colour.r * tint.r / 255), Uint8(t.colour.g * tint.g / 255),
                         Uint8(t.colour.b * tint.b / 255), Uint8(t.colour.a * tint.a / 255)};
    // The product can come to 0 when neither alpha is: 10 * 20 / 255 rounds down to 0.
    if (fill.a == 0) return;
    c.issue(Call{CallKind::fill, fill, 0, nullptr, {}, dst});
}

// A frame as drawn: its part of the texture, where that part sits in the frame, and the frame's number
// (-1 for a placeholder).
struct Piece {
    SDL_Rect src;
    int x = 0, y = 0;
    // A negative number keeps copy_piece off its tables of shown parts, which are indexed by
    // frame.
    int frame = -1;
};

// Finds where a frame lies in the texture. A placeholder gives its whole texture, whatever its
// size, and leaves the place at 0, 0 and the frame at -1. Otherwise the frame's cell is used if
// there is one, and failing that the texture is read as a row of full-size frames.
Piece piece(const SpriteTexture& t, const Sprite& s, double frame) {
    if (t.placeholder) {
        int w = 0, h = 0;
        SDL_QueryTexture(t.tex, nullptr, nullptr, &w, &h);
        return {{0, 0, w, h}};
    }
    // The result lies from 0 to frames - 1, so it can index: with 4 frames, -0.5 floors to -1 and
    // wraps to 3.
    const int f = wrap_frame(frame, s.frames);
    if (size_t(f) < t.cells.size()) {
        const Cell& k = t.cells[f];
        return {{k.x, k.y, k.w, k.h}, k.place_x, k.place_y, f};
    }
    // Frames stand side by side at full width, so frame 3 of a sprite 32 wide starts at x = 96.
    return {{f * s.width, 0, s.width, s.height}, 0, 0, f};
}

// The drawing of a frame into the box `dst` (the whole frame, scaled by kx, ky, mirrored by `flip`) turned
// about `centre` (from the box's corner): each part of the frame that shows (see shown_parts) from its place
// in the texture into its own place in the box, or the frame's stored part whole when the copy is not cut.
// Unscaled on a software target, the parts land on the whole pixels the whole frame would have put them on;
// there only copies at the frame's own size, unturned and unmirrored, are cut: the others are drawn through
// kept copies, which are cut themselves.
void copy_piece(Canvas::Impl& c, const SpriteTexture& t, const Piece& p, SDL_FRect dst, double kx, double ky,
                double angle, SDL_FPoint centre, int flip, unsigned blend, double alpha) {
    // A frame may have an empty stored part; there is nothing to copy then.
    if (p.src.w <= 0 || p.src.h <= 0) return;
    const bool turned = wrap_degrees(angle) != 0;
    const bool plain = flip == 0 && !turned && kx == 1 && ky == 1;
    // The uncut way. The table `first` needs an entry after the frame's own, since the frame's
    // parts run from first[f] up to first[f + 1]; a frame without both entries is drawn whole.
    if (!c.trim || p.frame < 0 || p.frame + 1 >= int(t.shown.first.size()) || (c.software && !plain)) {
        // With cells, the source is only the stored part, so the box shrinks from the whole frame
        // to that part's place. Without them the source is stretched over the whole box as it
        // stands.
        if (!t.cells.empty()) {
            // Mirroring measures the place from the opposite edge: a part 10 wide at x = 4 in a
            // frame 32 wide moves to 32 - 4 - 10 = 18.
            const double left = flip & SDL_FLIP_HORIZONTAL ? t.width - p.x - p.src.w : p.x;
            const double top = flip & SDL_FLIP_VERTICAL ? t.height - p.y - p.src.h : p.y;
            // The frame's corner is truncated before the part's offset is added. A corner at -0.5
            // with an offset of 4 must land on 0 + 4 = 4; truncating the sum, 3.5, would give 3
            // and shift the part against the whole frame.
            const bool whole = c.software && kx == 1 && ky == 1;
            dst = {float((whole ? std::trunc(dst.x) : dst.x) + left * kx),
                   float((whole ? std::trunc(dst.y) : dst.y) + top * ky), float(p.src.w * kx),
                   float(p.src.h * ky)};
            // The centre is measured from the box's corner, so when the corner moves by an offset
            // the centre moves back by as much and stays on the same point of the target.
            centre = {float(centre.x - left * kx), float(centre.y - top * ky)};
        }
        return copy(c, t.tex, p.src, dst, angle, centre, flip, blend, alpha);
    }
    const float x = c.software ? std::trunc(dst.x) : dst.x, y = c.software ? std::trunc(dst.y) : dst.y;
    const ShownParts* shown = &t.shown;
    const int m = alpha_byte(alpha);
    // Takes a later table the fainter the copy is. Step k passes while an alpha of 1, 3, 7 and so
    // on, scaled by m / 255, stays under one half. At m = 40 the tests are 80, 240 and 560 against
    // 255, so the second faint table is used; from m = 128 up the first test fails and `shown`
    // stays.
    for (size_t k = 0; k < t.faint.size() && ((Uint32(2) << k) - 1) * m * 2 < 255; ++k) shown = &t.faint[k];
    const size_t f = size_t(p.frame);
    // A turned copy uses the frame's single box; an unturned one uses its run of parts. An empty
    // box gives a count of 0, so nothing is drawn.
    const SDL_Rect* parts = turned ? &shown->boxes[f] : shown->parts.data() + shown->first[f];
    const int count = turned ? (parts->w > 0) : shown->first[f + 1] - shown->first[f];
    for (int k = 0; k < count; ++k) {
        const SDL_Rect& part = parts[k];  // in the frame; within its stored part
        const int left = flip & SDL_FLIP_HORIZONTAL ? t.width - part.x - part.w : part.x;
        const int top = flip & SDL_FLIP_VERTICAL ? t.height - part.y - part.h : part.y;
        // Each edge placed from the copy's corner alone, so that parts meeting at an edge share it exactly.
        const float x0 = x + float(left * kx), x1 = x + float((left + part.w) * kx);
        const float y0 = y + float(top * ky), y1 = y + float((top + part.h) * ky);
        // Part places are in frame coordinates, while the stored part begins at p.x, p.y of the
        // frame, so the difference is added to its texture place: with p.src.x = 100 and p.x = 4,
        // a part at 10 is read from 106. The centre is shifted for each part so that they share
        // one pivot.
        copy(c, t.tex, {p.src.x - p.x + part.x, p.src.y - p.y + part.y, part.w, part.h},
             {x0, y0, x1 - x0, y1 - y0}, angle, {centre.x - (x0 - x), centre.y - (y0 - y)}, flip, blend,
             alpha);
    }
}

// The common path of the unstretched sprite calls: it turns the origin, scale and mirroring into a
// box on the target with a pivot inside it, then hands that to a plain fill or to copy_piece.
void sprite_ext(const Sprite& s, double frame, double x, double y, double xs, double ys, double angle,
                unsigned blend, double alpha) {
    Canvas::Impl& c = target();
    // Tested before the texture is asked for, so a call that cannot show costs no lookup. Alpha
    // counts as zero once it rounds to byte 0 (0.001 does), and a NaN alpha does too.
    if (!c.renderer || alpha_byte(alpha) == 0 || xs == 0 || ys == 0 || !finite({x, y, xs, ys, angle})) return;
    const SpriteTexture& t = c.sprite_texture(s);
    if (!t.tex) return;
    const double ax = std::fabs(xs), ay = std::fabs(ys);
    // Mirroring flips the cell inside its box, so the origin sits at the mirrored place in the box.
    const double ox = (xs < 0 ? s.width - s.origin_x : s.origin_x) * ax;
    // With height 32, origin 8 and scale -2, the origin is (32 - 8) * 2 = 48 below the box's top,
    // so the box runs from y - 48 to y + 16.
    const double oy = (ys < 0 ? s.height - s.origin_y : s.origin_y) * ay;
    const SDL_FRect dst{float(x - c.view_x - ox), float(y - c.view_y - oy), float(s.width * ax),
                        float(s.height * ay)};
    // A sprite wholly outside the interface area, however it is turned about its origin, is not drawn.
    const double reach = std::hypot(s.width * ax, s.height * ay);
    // The diagonal bounds the distance from an origin within the frame to its farthest corner at
    // any angle: a 30 by 40 frame reaches at most 50.
    if (x - c.view_x + reach < 0 || x - c.view_x - reach > interface_width || y - c.view_y + reach < 0 ||
        y - c.view_y - reach > interface_height)
        return;
    // Mirroring and the frame number make no difference to a single colour, but a turn does: a
    // fill has no angle, so a turned sprite goes on to the copy.
    if (t.uniform && wrap_degrees(angle) == 0) return fill_uniform(c, t, dst, blend, alpha);
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    copy_piece(c, t, piece(t, s, frame), dst, ax, ay, angle, {float(ox), float(oy)}, flip, blend, alpha);
}

void sprite_stretched(const Sprite& s, double frame, double x, double y, double w, double h, unsigned blend,
                      double alpha) {
    Canvas::Impl& c = target();
    if (!c.renderer || alpha_byte(alpha) == 0 || w == 0 || h == 0 || !finite({x, y, w, h})) return;
    const SpriteTexture& t = c.sprite_texture(s);
    if (!t.tex) return;
    // A negative size extends the box back from the given point: x = 100 with w = -40 covers 60 to
    // 100, and the flip below mirrors the picture within it.
    const SDL_FRect dst{float(x - c.view_x + std::min(w, 0.0)), float(y - c.view_y + std::min(h, 0.0)),
                        float(std::fabs(w)), float(std::fabs(h))};
    if (t.uniform) return fill_uniform(c, t, dst, blend, alpha);
    const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    // The scale is the wanted size over the frame's own: 48 over a width of 32 gives 1.5.
    copy_piece(c, t, piece(t, s, frame), dst, std::fabs(w) / s.width, std::fabs(h) / s.height, 0, {0, 0},
               flip, blend, alpha);
}

// The colour for shapes; false when nothing would show.
bool shape_colour(Canvas::Impl& c) { return c.renderer && bgr_color(state().color, state().alpha).a != 0; }
SDL_Color shape_rgba() { return bgr_color(state().color, state().alpha); }

// Moves a room point into the target and gives it the current drawing colour. The texture
// coordinates stay zero because the geometry is issued without a texture.
SDL_Vertex vertex(const Canvas::Impl& c, double x, double y) {
    return {{float(x - c.view_x), float(y - c.view_y)}, bgr_color(state().color, state().alpha), {0, 0}};
}

// Needs no index list, as three vertices in order make one triangle. Callers have already checked
// that the colour shows.
void triangle(Canvas::Impl& c, Vec2 a, Vec2 b, Vec2 d) {
    const SDL_Vertex v[3] = {vertex(c, a.x, a.y), vertex(c, b.x, b.y), vertex(c, d.x, d.y)};
    c.issue_geometry(v, 3, nullptr, 0);
}

// Draws each line as its own tinted texture, placed by the alignment relative to (x, y). Plain
// text is rounded to whole pixels; transformed text is scaled, mirrored and turned as one block
// about that point.
void text_impl(double x, double y, std::string_view text, double xs, double ys, double angle,
               bool transformed) {
    Canvas::Impl& c = target();
    const DrawState& st = state();
    if (!c.renderer || alpha_byte(st.alpha) == 0 || !finite({x, y, xs, ys, angle}) || xs == 0 || ys == 0)
        return;
    TTF_Font* font = font_for(st.font);
    if (!font) return;
    // Static to reuse its storage between calls. The entries are views into `text`, so they are
    // good only during this call.
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    const double skip = TTF_FontLineSkip(font);
    const double block = skip * lines.size();
    const double top = st.valign == VAlign::top ? 0 : st.valign == VAlign::middle ? -block / 2 : -block;
    const double ax = std::fabs(xs), ay = std::fabs(ys);
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    const double px = x - c.view_x, py = y - c.view_y;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line has no picture but still takes its height, since the offset comes from the
        // index i.
        if (lines[i].empty()) continue;
        const TextLine* line = c.text_line(st.font, font, lines[i], true);
        if (!line->tex) continue;
        const double lx = st.halign == HAlign::left     ? 0
                          : st.halign == HAlign::center ? -line->width / 2.0
                                                        : -line->width;
        const double ly = top + skip * i;
        const SDL_Rect src{0, 0, line->tex_w, line->tex_h};
        if (!transformed) {
            // Whole pixels keep untransformed text crisp.
            const SDL_FRect dst{float(std::floor(px + lx + 0.5)), float(std::floor(py + ly + 0.5)),
                                float(line->tex_w), float(line->tex_h)};
            copy(c, line->tex, src, dst, 0, {0, 0}, 0, st.color, st.alpha);
            continue;
        }
        const double left = std::min(lx * xs, (lx + line->tex_w) * xs);
        const double up = std::min(ly * ys, (ly + line->tex_h) * ys);
        const SDL_FRect dst{float(px + left), float(py + up), float(line->tex_w * ax),
                            float(line->tex_h * ay)};
        // Seen from the box's corner, (-left, -up) is (px, py), so all lines turn about the same
        // point and keep their places in the block.
        copy(c, line->tex, src, dst, angle, {float(-left), float(-up)}, flip, st.color, st.alpha);
    }
}

}  // namespace

void draw_sprite(std::string_view name, double frame, double x, double y) {
    draw_sprite(sprites().get(name), frame, x, y);
}
void draw_sprite(const Sprite& s, double frame, double x, double y) {
    // 16777215 is 255 in each of the three channels, a tint that leaves the colours unchanged.
    sprite_ext(s, frame, x, y, 1, 1, 0, 16777215, state().alpha);
}

void draw_sprite_ext(std::string_view name, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha) {
    // The alpha given replaces the current drawing alpha; the two are not multiplied.
    sprite_ext(sprites().get(name), frame, x, y, xscale, yscale, angle, blend, alpha);
}
void draw_sprite_ext(const Sprite& s, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha) {
    sprite_ext(s, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void draw_sprite_stretched(std::string_view name, double frame, double x, double y, double w, double h) {
    sprite_stretched(sprites().get(name), frame, x, y, w, h, 16777215, state().alpha);
}
void draw_sprite_stretched(const Sprite& s, double frame, double x, double y, double w, double h) {
    sprite_stretched(s, frame, x, y, w, h, 16777215, state().alpha);
}
void draw_sprite_stretched_ext(std::string_view name, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha) {
    sprite_stretched(sprites().get(name), frame, x, y, w, h, blend, alpha);
}
void draw_sprite_stretched_ext(const Sprite& s, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha) {
    sprite_stretched(s, frame, x, y, w, h, blend, alpha);
}

void draw_image_part(std::string_view image_path, double sx, double sy, double sw, double sh, double dx,
                     double dy) {
    Canvas::Impl& c = target();
    if (!c.renderer || !finite({sx, sy, sw, sh, dx, dy})) return;
    const ImageTexture& t = c.image(image_path);
    // Floor, unlike a cast, also rounds negatives down: -0.5 becomes -1, not 0. The destination
    // takes its size from these whole numbers, so the scale stays 1.
    SDL_Rect src{int(std::floor(sx)), int(std::floor(sy)), int(std::floor(sw)), int(std::floor(sh))};
    SDL_FRect dst{float(dx - c.view_x), float(dy - c.view_y), float(src.w), float(src.h)};
    if (t.placeholder) {
        // A placeholder is shown whole, stretched over the area asked for.
        src = {0, 0, t.width, t.height};
    } else {
        // Clip the part to the image, moving the destination with it rather than stretching.
        const SDL_Rect whole{0, 0, t.width, t.height};
        SDL_Rect clipped;
        // For a part 32 wide from x = -8, the overlap starts at 0 and is 24 wide, so the
        // destination moves 8 right and narrows to 24. A part that misses the image, or is empty,
        // draws nothing.
        if (!SDL_IntersectRect(&src, &whole, &clipped)) return;
        dst = {dst.x + float(clipped.x - src.x), dst.y + float(clipped.y - src.y), float(clipped.w),
               float(clipped.h)};
        src = clipped;
    }
    // The placeholder's way skips the clipping, so an empty or negative size can still arrive
    // here.
    if (dst.w <= 0 || dst.h <= 0) return;
    copy(c, t.tex, src, dst, 0, {0, 0}, 0, 16777215, 1);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    Canvas::Impl& c = target();
    if (!finite({x1, y1, x2, y2}) || !shape_colour(c)) return;
    const SDL_FRect r{float(std::min(x1, x2) - c.view_x), float(std::min(y1, y2) - c.view_y),
                      float(std::fabs(x2 - x1)), float(std::fabs(y2 - y1))};
    c.issue(Call{outline ? CallKind::outline : CallKind::fill, shape_rgba(), 0, nullptr, {}, r});
}

void draw_line(double x1, double y1, double x2, double y2) {
    Canvas::Impl& c = target();
    if (!finite({x1, y1, x2, y2}) || !shape_colour(c)) return;
    // For a line, the rectangle's last two numbers are the end point, not a width and height.
    c.issue(Call{CallKind::line,
                 shape_rgba(),
                 0,
                 nullptr,
                 {},
                 {float(x1 - c.view_x), float(y1 - c.view_y), float(x2 - c.view_x), float(y2 - c.view_y)}});
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    Canvas::Impl& c = target();
    const double len = std::hypot(x2 - x1, y2 - y1);
    // A zero length must be turned away before the division by len below.
    if (!finite({x1, y1, x2, y2, width}) || len == 0 || !(width > 0) || !shape_colour(c)) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) at width 4 this is (0,
    // 2), so the corners lie at y = 2 and y = -2.
    const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    const SDL_Vertex v[4] = {vertex(c, x1 + nx, y1 + ny), vertex(c, x2 + nx, y2 + ny),
                             vertex(c, x2 - nx, y2 - ny), vertex(c, x1 - nx, y1 - ny)};
    // The corners go round the quad, and the two triangles share the diagonal from 0 to 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    c.issue_geometry(v, 4, idx, 6);
}

void draw_circle(double x, double y, double r, bool outline) {
    Canvas::Impl& c = target();
    if (!finite({x, y, r}) || !(r > 0) || !shape_colour(c)) return;
    // Sides are about 4 units long within the limits: radius 10 gives 62.8 / 4, so 16 sides, while
    // radius 5 would give 8 and is raised to 12.
    const int n = std::clamp(static_cast<int>(std::ceil(2 * pi * r / 4)), 12, 256);
    if (outline) {
        // One point more than there are sides: the last falls on the first and closes the ring.
        std::vector<SDL_FPoint> pts(n + 1);
        for (int i = 0; i <= n; ++i)
            pts[i] = {float(x - c.view_x + r * std::cos(2 * pi * i / n)),
                      float(y - c.view_y + r * std::sin(2 * pi * i / n))};
        c.issue_lines(pts.data(), n + 1, shape_rgba());
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(n + 1);
    idx.reserve(3 * n);
    v.push_back(vertex(c, x, y));
    for (int i = 0; i < n; ++i) {
        v.push_back(vertex(c, x + r * std::cos(2 * pi * i / n), y + r * std::sin(2 * pi * i / n)));
        // A fan about vertex 0, the centre, with the rim at 1 to n. The remainder brings the last
        // triangle back to the first rim point: for n = 12 and i = 11 it is 0, 12, 1.
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    c.issue_geometry(v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void draw_arrow(double x1, double y1, double x2, double y2, double head_size) {
    Canvas::Impl& c = target();
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (!finite({x1, y1, x2, y2, head_size}) || len == 0 || !shape_colour(c)) return;
    draw_line(x1, y1, x2, y2);
    // Without a head size the arrow is just the line already drawn.
    if (!(head_size > 0)) return;
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    // The head's base lies head_size back from the tip: for (0, 0) to (10, 0) with size 4 it is
    // centred on (6, 0), with corners at (6, 2) and (6, -2).
    const double bx = x2 - ux * head_size, by = y2 - uy * head_size, half = head_size / 2;
    triangle(c, {x2, y2}, {bx - uy * half, by + ux * half}, {bx + uy * half, by - ux * half});
}

void draw_clear(unsigned bgr) { canvas().clear(bgr); }

void draw_text(double x, double y, std::string_view text) { text_impl(x, y, text, 1, 1, 0, false); }

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle) {
    text_impl(x, y, text, xscale, yscale, angle, true);
}

double string_width(std::string_view text) {
    TTF_Font* font = font_for(state().font);
    if (!font) return 0;
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    // Empty lines are not measured and count as 0, so text made only of line breaks has no width.
    int widest = 0;
    for (std::string_view line : lines)
        if (!line.empty())
            widest = std::max(widest, target().text_line(state().font, font, line, false)->width);
    return widest;
}

double string_height(std::string_view text) {
    TTF_Font* font = font_for(state().font);
    if (!font) return 0;
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    // The split gives at least one line, even for empty text, and a closing line break adds an
    // empty one: "a\n" is two lines high. This matches the block height text_impl aligns by.
    return double(TTF_FontLineSkip(font)) * lines.size();
}

}  // namespace cinder
