// The calls a target receives: run at once, and on a window kept as the frame's list so that it can be drawn
// again under a dialog; the pixels each fills are counted.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/internal/canvas_impl.hpp"

namespace cinder {

namespace canvas_detail {

// Pixels a copy of `dst` fills on a target of `area`, turned `angle` degrees clockwise about `pivot`: the
// turned rectangle's share of its bounding box within the target.
double filled_area(const SDL_FRect& dst, double angle, SDL_FPoint pivot, const SDL_Rect& area) {
    double x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0) {
        const double a = angle * pi / 180, ca = std::cos(a), sa = std::sin(a);
        double lx = 1e18, ly = 1e18, hx = -1e18, hy = -1e18;
        for (double cx : {x0, x1})
            for (double cy : {y0, y1}) {
                const double x = pivot.x + (cx - pivot.x) * ca - (cy - pivot.y) * sa;
                const double y = pivot.y + (cx - pivot.x) * sa + (cy - pivot.y) * ca;
                lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
            }
        x0 = lx, y0 = ly, x1 = hx, y1 = hy;
    }
    const double box = (x1 - x0) * (y1 - y0);
    const double w = std::min(x1, double(area.x + area.w)) - std::max(x0, double(area.x));
    const double h = std::min(y1, double(area.y + area.h)) - std::max(y0, double(area.y));
    if (!(w > 0 && h > 0 && box > 0)) return 0;
    return double(dst.w) * dst.h * (w * h / box);
}

}  // namespace canvas_detail

void Canvas::Impl::forget_frame(size_t budget) {
    calls.clear();
    points.clear();
    vertices.clear();
    indices.clear();
    let_go_of_retired();
    free_dying(budget);
}

// The textures retired since the last frame began go to be freed, with the kept copies made from them (in
// one pass: a room's entry retires hundreds).
void Canvas::Impl::let_go_of_retired() {
    if (retired.empty()) return;
    forget_transformed(std::unordered_set<SDL_Texture*>(retired.begin(), retired.end()));
    dying.insert(dying.end(), retired.begin(), retired.end());
    retired.clear();
}

// Frees about `budget` bytes of the textures earlier frames let go: a room's entry lets go of the last
// room's textures over its first frames and between them, not all in the one (freeing is unmapping, slow by
// the megabyte). False when there were none.
bool Canvas::Impl::free_dying(size_t budget) {
    if (dying.empty()) return false;
    size_t freed = 0;
    while (!dying.empty() && freed < budget) {
        SDL_Texture* t = dying.front();
        dying.pop_front();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        freed += size_t(std::max(w, 1)) * std::max(h, 1) * 4;
        SDL_DestroyTexture(t);
    }
    return true;
}

// A texture leaving a cache is kept while the frame may draw it again, then freed with the others let go
// of: a room's entry drops many at once, and freeing them there would stall its frame.
void Canvas::Impl::retire(SDL_Texture* t) {
    if (t) retired.push_back(t);
}

// The pixels a call may touch: the render target's, or the logical area, cut to the clip rectangle.
SDL_Rect Canvas::Impl::target_area() const {
    int w = 0, h = 0;
    if (SDL_Texture* t = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else
        SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Rect whole{0, 0, w, h};
    if (!SDL_RenderIsClipEnabled(renderer)) return whole;
    SDL_Rect clip{}, both{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_IntersectRect(&whole, &clip, &both);
    return both;
}

// ---- Issuing calls: each is recorded (on a window) and run.

// A window scaled to fit with bars beside or above the logical area.
bool Canvas::Impl::bars_shown() const {
    int lw = 0, lh = 0, ow = 0, oh = 0;
    float sx = 1, sy = 1;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_RenderGetScale(renderer, &sx, &sy);
    return lw > 0 && !SDL_GetRenderTarget(renderer) && SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 &&
           (std::lround(lw * sx) < ow || std::lround(lh * sy) < oh);
}

// A window's clear leaves the letterbox bars black: the colour fills only the interface area.
void Canvas::Impl::run(const Call& c) {
    SDL_Renderer* r = renderer;
    switch (c.kind) {
        case CallKind::clear: {
            seen_before.swap(seen_now);
            seen_now.clear();
            const SDL_Rect area = target_area();
            filled = double(area.w) * area.h;
            if (c.count == 1) {  // covered: only the letterbox bars need clearing
                filled = 0;
                if (bars_shown()) {
                    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                    SDL_RenderClear(r);
                }
                break;
            }
            int lw = 0, lh = 0;
            SDL_RenderGetLogicalSize(r, &lw, &lh);
            const bool bars = bars_shown();
            SDL_SetRenderDrawColor(r, bars ? 0 : c.color.r, bars ? 0 : c.color.g, bars ? 0 : c.color.b, 255);
            SDL_RenderClear(r);
            if (bars) {
                const SDL_Rect all{0, 0, lw, lh};
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, 255);
                SDL_RenderFillRect(r, &all);
            }
            break;
        }
        case CallKind::copy:
            if (run_transformed(c)) break;
            filled +=
                filled_area(c.dst, c.angle, {c.dst.x + c.center.x, c.dst.y + c.center.y}, target_area());
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE && int(c.dst.w) == c.src.w &&
                int(c.dst.h) == c.src.h && blend_direct(c.tex, c.src, int(c.dst.x), int(c.dst.y), c.color))
                break;
            SDL_SetTextureColorMod(c.tex, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.tex, c.color.a);
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(r, c.tex, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(r, c.tex, &c.src, &c.dst, c.angle, &c.center,
                                  static_cast<SDL_RendererFlip>(c.flip));
            break;
        case CallKind::geometry:
            for (int k = 0; k + 2 < (c.index_count ? c.index_count : c.count); k += 3) {
                const auto at = [&](int n) {
                    return vertices[size_t(c.first +
                                           (c.index_count ? indices[size_t(c.first_index + k + n)] : k + n))]
                        .position;
                };
                const SDL_FPoint a = at(0), b = at(1), d = at(2);
                filled += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            }
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, nullptr, vertices.data() + c.first, c.count,
                               c.index_count ? indices.data() + c.first_index : nullptr, c.index_count);
            break;
        default:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            if (c.kind == CallKind::fill)
                filled += filled_area(c.dst, 0, {}, target_area());
            else if (c.kind == CallKind::outline)
                filled += 2 * (c.dst.w + c.dst.h);
            else if (c.kind == CallKind::line)
                filled += std::hypot(c.dst.w - c.dst.x, c.dst.h - c.dst.y);
            else
                for (int k = 1; k < c.count; ++k)
                    filled += std::hypot(points[size_t(c.first + k)].x - points[size_t(c.first + k - 1)].x,
                                         points[size_t(c.first + k)].y - points[size_t(c.first + k - 1)].y);
            if (c.kind == CallKind::fill)
                SDL_RenderFillRectF(r, &c.dst);
            else if (c.kind == CallKind::outline)
                SDL_RenderDrawRectF(r, &c.dst);
            else if (c.kind == CallKind::line)
                SDL_RenderDrawLineF(r, c.dst.x, c.dst.y, c.dst.w, c.dst.h);
            else
                SDL_RenderDrawLinesF(r, points.data() + c.first, c.count);
            break;
    }
}

// A fill that covers the whole target with a margin, drawn straight to it: held back to be drawn with
// the fills over the whole target that follow it.
bool Canvas::Impl::hold_fill(const Call& c) {
    if (!merge_fills || c.kind != CallKind::fill || in_layer || SDL_GetRenderTarget(renderer)) return false;
    const SDL_Rect area = target_area();
    if (area.w <= 0 || area.h <= 0 ||
        !(c.dst.x <= area.x - 1 && c.dst.y <= area.y - 1 && c.dst.x + c.dst.w >= area.x + area.w + 1 &&
          c.dst.y + c.dst.h >= area.y + area.h + 1))
        return false;
    held_fills.push_back(c);
    return true;
}

// Draws the held fills. One goes as it came. Several: on the canvas's own off-screen surface each pixel
// takes them all in one pass, in SDL's integer steps one after another (a table per channel, as the
// result depends only on what was there), so the pixels are those of the fills drawn one by one; on any
// other target as one fill of their combined colour and opacity, which a window's frame also records.
// That one differs from the fills drawn one by one only by the rounding of each blend: at most two levels
// of 255 a channel for every fill merged after the first.
void Canvas::Impl::draw_held_fills() {
    if (held_fills.empty()) return;
    // The held list keeps its room from frame to frame: it is emptied, not given up.
    if (held_fills.size() == 1) {
        const Call c = held_fills[0];
        held_fills.clear();
        return issue_now(c);
    }
    double r = 0, g = 0, b = 0, keep = 1;  // premultiplied colour, and the share of what was there
    for (const Call& f : held_fills) {
        const double a = f.color.a / 255.0;
        r = r * (1 - a) + f.color.r * a;
        g = g * (1 - a) + f.color.g * a;
        b = b * (1 - a) + f.color.b * a;
        keep *= 1 - a;
    }
    const double cover = 1 - keep;
    const auto level = [](double v) { return Uint8(std::clamp(std::lround(v), 0L, 255L)); };
    Call one = held_fills.back();
    one.color = {level(r / cover), level(g / cover), level(b / cover), level(cover * 255)};
    const bool direct = blend_fills_direct(held_fills);
    held_fills.clear();
    if (!direct) return issue_now(one);
    if (recording()) calls.push_back(one);
    filled += filled_area(one.dst, 0, {}, target_area());
}

// The fills blended in order straight into the off-screen surface, within the part drawing may touch;
// false when the target is not the canvas's own surface.
bool Canvas::Impl::blend_fills_direct(const std::vector<Call>& fills) {
    if (!surface || !software || SDL_GetRenderTarget(renderer) ||
        surface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    Uint8 table[3][256];
    for (int v = 0; v < 256; ++v) {
        Uint32 now[3] = {Uint32(v), Uint32(v), Uint32(v)};
        for (const Call& f : fills) {
            // SDL's blended fill: the colour premultiplied, then what was there kept by 255 - alpha.
            const Uint32 a = f.color.a,
                         add[3] = {f.color.r * a / 255, f.color.g * a / 255, f.color.b * a / 255};
            for (int ch = 0; ch < 3; ++ch) now[ch] = (255 - a) * now[ch] / 255 + add[ch];
        }
        for (int ch = 0; ch < 3; ++ch) table[ch][v] = Uint8(now[ch]);
    }
    const SDL_Rect area = drawable();
    if (area.w <= 0 || area.h <= 0) return true;
    SDL_RenderFlush(renderer);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 d = row[x];
            row[x] = Uint32(table[0][d >> 16 & 255]) << 16 | Uint32(table[1][d >> 8 & 255]) << 8 |
                     table[2][d & 255];
        }
    }
    return true;
}

void Canvas::Impl::issue(const Call& c) {
    if (hold_fill(c)) return;
    draw_held_fills();
    issue_now(c);
}

void Canvas::Impl::issue_now(const Call& c) {
    if (c.kind == CallKind::clear) {
        const size_t budget = freed_between ? 0 : freed_per_frame;
        freed_between = false;
        if (recording()) {
            forget_frame(budget);
        } else {
            let_go_of_retired();
            free_dying(budget);
        }
    }
    if (recording()) calls.push_back(c);
    run(c);
}

// Points and vertices go in the frame's lists first, then the call names them there.
void Canvas::Impl::issue_lines(const SDL_FPoint* p, int n, SDL_Color color) {
    draw_held_fills();
    const size_t at = points.size();
    points.insert(points.end(), p, p + n);
    Call c{CallKind::lines, color};
    c.first = int(at);
    c.count = n;
    run(c);
    if (recording())
        calls.push_back(c);
    else
        points.resize(at);
}

void Canvas::Impl::issue_geometry(const SDL_Vertex* v, int n, const int* idx, int ni) {
    draw_held_fills();
    const size_t at = vertices.size(), iat = indices.size();
    vertices.insert(vertices.end(), v, v + n);
    if (idx) indices.insert(indices.end(), idx, idx + ni);
    Call c{CallKind::geometry, {}};
    c.first = int(at);
    c.count = n;
    c.first_index = int(iat);
    c.index_count = idx ? ni : 0;
    run(c);
    if (recording()) {
        calls.push_back(c);
    } else {
        vertices.resize(at);
        indices.resize(iat);
    }
}

}  // namespace cinder
