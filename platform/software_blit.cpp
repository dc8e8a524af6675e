// The canvas's own drawing on a software target: tinted copies blended by the canvas, turned copies drawn in
// one pass, and scaled, turned or mirrored copies drawn once and kept.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/geometry.hpp"
#include "platform/internal/canvas_impl.hpp"

namespace cinder {

namespace {

// On a software renderer a scaled, turned or mirrored copy drawn again in the next frame is drawn once into a
// texture of its own and from then on copied unscaled: SDL would otherwise scale and turn it into fresh
// surfaces at every call. Until its copy is made, and for a copy seen only once (a particle growing and
// turning each step), which would push out the ones that repeat, the canvas scales or turns it itself in one
// pass (scale_direct, turn_direct). Turns are kept to the nearest whole degree; the kept copies stay within
// this many bytes, the least recently drawn going first.
constexpr size_t transformed_cache_bytes = size_t(48) << 20;

// A copy whose exact turn and size were not drawn in the last frame (a particle that grows and turns each
// step) is drawn from a kept copy at a stepped turn and size, so that the many such copies share a few kept
// ones: turns in steps of this many degrees, sizes in steps of about this fraction of the size.
constexpr int transient_turn_step = 4;
constexpr double transient_size_step = 1.0 / 24;

// Blends one straight-alpha ARGB pixel onto a 32-bit RGB one with a tint and alpha, in the integer steps
// SDL's own software blender takes for a tinted copy, so the result is the same to the bit; a source pixel
// left clear leaves the target alone, an opaque untinted one is copied.
inline Uint32 blend_one(Uint32 s, Uint32 d, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma, bool plain_colour) {
    const Uint32 a = (s >> 24) * ma / 255;
    if (a == 0) return d;
    if (a == 255 && plain_colour) return s & 0xFFFFFF;
    Uint32 r = ((s >> 16) & 255) * mr / 255, g = ((s >> 8) & 255) * mg / 255, b = (s & 255) * mb / 255;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const Uint32 keep = 255 - a;
    r += keep * ((d >> 16) & 255) / 255;
    g += keep * ((d >> 8) & 255) / 255;
    b += keep * (d & 255) / 255;
    return r << 16 | g << 8 | b;
}

#ifdef __SSE2__
// x / 255 in each 16-bit lane, exact for x up to 255 * 255.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// blend_one's steps on two pixels widened to 16-bit lanes (B, G, R, A each), for the colour channels. Each
// step of blend_one's shortcuts is the general formula's own result: x * 255 / 255 is x and a clear pixel
// keeps all of the target.
inline __m128i blend_two(__m128i s, __m128i d, __m128i mod, __m128i ma) {
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i a = div255(_mm_mullo_epi16(sa, ma));
    const __m128i c = div255(_mm_mullo_epi16(div255(_mm_mullo_epi16(s, mod)), a));
    return _mm_add_epi16(c, div255(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}
#endif

// Blends w x h straight-alpha ARGB pixels onto a 32-bit RGB target with a tint and alpha, as blend_one does
// each (four at a time where the processor can).
void blend_tinted(const Uint32* src, int src_stride, Uint32* dst, int dst_stride, int w, int h,
                  SDL_Color mod) {
    const Uint32 mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool plain_colour = mr == 255 && mg == 255 && mb == 255;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(int(0xFF000000u));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i mods =
        _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr), short(mg), short(mb));
    const __m128i mas = _mm_set1_epi16(short(ma));
#endif
    for (int y = 0; y < h; ++y, src += src_stride, dst += dst_stride) {
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), zero)) == 0xFFFF) continue;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
            const __m128i lo = blend_two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mods, mas);
            const __m128i hi = blend_two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mods, mas);
            const __m128i blended = _mm_and_si128(_mm_packus_epi16(lo, hi), colour);
            // Where the tinted alpha comes to nothing the target keeps its pixel whole, its top byte too.
            const __m128i tinted_alpha = _mm_mullo_epi16(_mm_srli_epi32(s, 24), mas);  // sa * ma, < 2^16
            const __m128i clear = _mm_cmplt_epi32(tinted_alpha, _mm_set1_epi32(255));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                             _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended)));
        }
#endif
        for (; x < w; ++x) dst[x] = blend_one(src[x], dst[x], mr, mg, mb, ma, plain_colour);
    }
}

// The four texels about a sample point mixed: each channel weighed by (256 - fu or fu) * (256 - fv or fv),
// summed, >> 16.
inline Uint32 mix_four(Uint32 p00, Uint32 p10, Uint32 p01, Uint32 p11, int fu, int fv) {
#ifdef __SSE2__
    // Each channel of a texel beside its neighbour's across the cell, 16 bits each, times (256 - fu, fu) and
    // summed in pairs: each channel across the top and the bottom row, exact in 32 bits.
    const __m128i zero = _mm_setzero_si128(), across = _mm_set1_epi32(fu << 16 | (256 - fu));
    const auto row = [&](Uint32 left, Uint32 right) {
        const __m128i pairs = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(left)), _mm_cvtsi32_si128(int(right)));
        return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), across));
    };
    // Down the cell in floats, still exact: no product or sum reaches 2^24.
    const __m128 sum = _mm_add_ps(_mm_mul_ps(row(p00, p10), _mm_set1_ps(float(256 - fv))),
                                  _mm_mul_ps(row(p01, p11), _mm_set1_ps(float(fv))));
    const __m128i channels = _mm_cvttps_epi32(_mm_mul_ps(sum, _mm_set1_ps(1.0f / 65536)));
    const __m128i narrow = _mm_packs_epi32(channels, channels);
    return Uint32(_mm_cvtsi128_si32(_mm_packus_epi16(narrow, narrow)));
#else
    // Two channels at a time, 32 bits apart in one 64-bit word.
    const uint64_t w00 = uint64_t(256 - fu) * (256 - fv), w10 = uint64_t(fu) * (256 - fv),
                   w01 = uint64_t(256 - fu) * fv, w11 = uint64_t(fu) * fv;
    const auto mixed = [&](int shift) {
        const auto lanes = [&](Uint32 p) {
            const uint64_t v = p >> shift & 0x00FF00FFu;
            return (v | v << 16) & 0x000000FF000000FFull;
        };
        const uint64_t sum = lanes(p00) * w00 + lanes(p10) * w10 + lanes(p01) * w01 + lanes(p11) * w11;
        return Uint32(sum >> 16 & 255) | Uint32(sum >> 48 & 255) << 16;
    };
    return mixed(0) | mixed(8) << 8;
#endif
}

// Mirrors the part `area` of a 32-bit surface in place: each row end for end, and the rows bottom to top.
void mirror(SDL_Surface* s, const SDL_Rect& area, int flip) {
    const auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch) + area.x;
    };
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = area.y; y < area.y + area.h; ++y) std::reverse(row(y), row(y) + area.w);
    if (flip & SDL_FLIP_VERTICAL)
        for (int top = area.y, bottom = area.y + area.h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + area.w, row(bottom));
}

}  // namespace

// Drops the kept copies made from the textures `from` holds (all of them for none): a texture freed later
// may reuse its address.
template <typename From>
void Canvas::Impl::forget_transformed_if(From from) {
    for (auto it = transformed_lru.begin(); it != transformed_lru.end();) {
        if (!from(it->key.tex)) {
            ++it;
            continue;
        }
        transformed_index.erase(it->key);
        transformed_bytes -= it->bytes;
        SDL_DestroyTexture(it->tex);
        it = transformed_lru.erase(it);
    }
    std::erase_if(copies_due, [&](const TransformKey& k) { return from(k.tex); });
    std::erase_if(copies_due_set, [&](const TransformKey& k) { return from(k.tex); });
}

void Canvas::Impl::forget_transformed(const std::unordered_set<SDL_Texture*>& sources) {
    forget_transformed_if([&](SDL_Texture* t) { return sources.count(t) > 0; });
}

void Canvas::Impl::forget_all_transformed() {
    forget_transformed_if([](SDL_Texture*) { return true; });
    seen_now.clear();
    seen_before.clear();
}

// The part of the off-screen surface that drawing may touch: all of it, or the renderer's clip rectangle
// within it when one is set (SDL's own drawing keeps to it, so the canvas's must too).
SDL_Rect Canvas::Impl::drawable() const {
    SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_RenderIsClipEnabled(renderer)) return whole;
    SDL_Rect clip{}, both{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_IntersectRect(&whole, &clip, &both);
    return both;
}

// A tinted unscaled copy onto the canvas's own off-screen surface, blended by the canvas (SDL's blender
// takes a slow path per pixel for a tinted copy); false when it goes SDL's way.
bool Canvas::Impl::blend_direct(SDL_Texture* tex, const SDL_Rect& src, int x, int y, SDL_Color mod) {
    if (!surface || !software || SDL_GetRenderTarget(renderer)) return false;
    if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255) return false;  // SDL's own fast path
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(tex, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(renderer);
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    blend_pixels(static_cast<const Uint32*>(pixels), pitch / 4, tw, th, src, x, y, mod);
    SDL_UnlockTexture(tex);
    return true;
}

// Blends the part `src` of a tw x th picture of straight-alpha pixels, tinted, at (x, y) of the off-screen
// surface, clipped as SDL clips: the part to the picture, then the destination to what may be drawn, moving
// the other with it. The renderer's queue must be flushed.
void Canvas::Impl::blend_pixels(const Uint32* pixels, int stride, int tw, int th, const SDL_Rect& src, int x,
                                int y, SDL_Color mod) {
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (sx < 0) w += sx, x -= sx, sx = 0;
    if (sy < 0) h += sy, y -= sy, sy = 0;
    w = std::min(w, tw - sx);
    h = std::min(h, th - sy);
    const SDL_Rect area = drawable();
    if (x < area.x) w -= area.x - x, sx += area.x - x, x = area.x;
    if (y < area.y) h -= area.y - y, sy += area.y - y, y = area.y;
    w = std::min(w, area.x + area.w - x);
    h = std::min(h, area.y + area.h - y);
    if (w <= 0 || h <= 0) return;
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch +
                                         size_t(x) * 4);
    blend_tinted(pixels + size_t(sy) * stride + sx, stride, to, surface->pitch / 4, w, h, mod);
}

// Makes the surface scale_direct stretches into hold at least w x h pixels; false when it cannot.
bool Canvas::Impl::stretch_room(int w, int h) {
    if (stretched && stretched->w >= w && stretched->h >= h) return true;
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, stretched ? stretched->w : 0),
                                                         std::max(h, stretched ? stretched->h : 0), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!bigger) return false;
    SDL_FreeSurface(stretched);
    stretched = bigger;
    SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
    return true;
}

// A scaled or mirrored copy seen once (no turn), drawn onto the canvas's own off-screen surface as its kept
// copy would be: stretched by SDL's own linear scaling into a surface the canvas keeps for it, mirrored
// there as SDL mirrors after scaling, then blended unscaled. SDL would stretch into a fresh surface at each
// call, and blend a tinted one, or one that the target's edge cuts, by slower ways. False when it goes SDL's
// way.
bool Canvas::Impl::scale_direct(const Call& c, const SDL_Rect& r) {
    if (!surface || c.angle != 0 || SDL_GetRenderTarget(renderer)) return false;
    const SDL_Rect area = drawable();
    // A stretch far larger than the target (an overlay reaching well past the view) goes SDL's way, which
    // stretches only the part that shows.
    if (double(r.w) * r.h > 4.0 * surface->w * surface->h) return false;
    if (!SDL_HasIntersection(&r, &area)) return true;
    const SDL_Rect into{0, 0, r.w, r.h};
    if (!stretch_room(r.w, r.h) || !stretch_into(c, stretched, into)) return false;
    mirror(stretched, into, c.flip);
    filled += filled_area(c.dst, 0, {}, target_area());
    const SDL_Color mod = c.color;
    if (mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255) {
        blend_pixels(static_cast<const Uint32*>(stretched->pixels), stretched->pitch / 4, r.w, r.h, into, r.x,
                     r.y, mod);
        return true;
    }
    // Untinted, SDL's own blend, as the kept copy is drawn.
    SDL_Rect clip{};
    SDL_GetClipRect(surface, &clip);
    SDL_SetClipRect(surface, &area);
    SDL_Rect at{r.x, r.y, r.w, r.h};
    SDL_BlitSurface(stretched, &into, surface, &at);
    SDL_SetClipRect(surface, &clip);
    return true;
}

// A turned copy not kept yet, drawn by the canvas itself onto its own off-screen surface in one pass (SDL
// would turn it into a fresh surface and then blend that): each target pixel samples the cell between its
// four nearest texels, clear outside the cell; false when it goes SDL's way.
bool Canvas::Impl::turn_direct(const Call& c, const SDL_Rect& r) {
    // Plain scaling (a stretched backdrop) is quicker SDL's way.
    if (!surface || c.angle == 0 || SDL_GetRenderTarget(renderer)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(c.tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > tw ||
        c.src.y + c.src.h > th)
        return false;
    const double a = c.angle * pi / 180, ca = std::cos(a), sa = std::sin(a);
    const double px = r.x + int(c.center.x), py = r.y + int(c.center.y);
    // The target box holding the turned rectangle, clipped to what may be drawn.
    double lo_x = 1e9, lo_y = 1e9, hi_x = -1e9, hi_y = -1e9;
    for (double cx : {double(r.x), double(r.x + r.w)})
        for (double cy : {double(r.y), double(r.y + r.h)}) {
            const double x = px + (cx - px) * ca - (cy - py) * sa, y = py + (cx - px) * sa + (cy - py) * ca;
            lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_y = std::min(lo_y, y),
            hi_y = std::max(hi_y, y);
        }
    const SDL_Rect area = drawable();
    const int x0 = std::max(area.x, int(std::floor(lo_x)));
    const int x1 = std::min(area.x + area.w, int(std::ceil(hi_x)));
    const int y0 = std::max(area.y, int(std::floor(lo_y)));
    const int y1 = std::min(area.y + area.h, int(std::ceil(hi_y)));
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.tex, nullptr, &pixels, &pitch) != 0) return false;
    const auto* cell =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + size_t(c.src.y) * pitch) +
        c.src.x;
    const int stride = pitch / 4, sw = c.src.w, sh = c.src.h;
    const auto texel = [&](int x, int y) -> Uint32 {
        return x < 0 || y < 0 || x >= sw || y >= sh ? 0 : cell[size_t(y) * stride + x];
    };
    // Target pixel centre -> place in the rectangle -> place in the cell, in texels: along a row of the
    // target, u and v move by a fixed step.
    const double kx = double(sw) / r.w, ky = double(sh) / r.h;
    const bool flip_x = c.flip & SDL_FLIP_HORIZONTAL, flip_y = c.flip & SDL_FLIP_VERTICAL;
    const double du = (flip_x ? -ca : ca) * kx, dv = (flip_y ? sa : -sa) * ky;
    std::vector<Uint32>& row = scratch;
    row.resize(size_t(x1 - x0));
    constexpr double fixed_one = 4294967296.0;
    const int64_t step_u = std::llround(du * fixed_one), step_v = std::llround(dv * fixed_one);
    constexpr int64_t minus_one = -(int64_t(1) << 32);
    const int64_t u_end = int64_t(sw) << 32, v_end = int64_t(sh) << 32;
    // The x where a coordinate starting at `at` (at x0) and moving by `step` leaves (lo, hi): the span of the
    // row where the cell shows, a pixel wider each way (the test at each pixel is exact).
    const auto span = [&](double at, double step, double lo, double hi, int& from, int& to) {
        if (step == 0) {
            if (!(at > lo && at < hi)) from = to;
            return;
        }
        double a0 = (lo - at) / step, a1 = (hi - at) / step;
        if (a0 > a1) std::swap(a0, a1);
        // Cut to the row in floating point first: a step near zero puts the ends far beyond any int.
        from = std::max(from, int(std::clamp(x0 + std::floor(a0) - 1, double(x0), double(x1))));
        to = std::min(to, int(std::clamp(x0 + std::ceil(a1) + 1, double(x0), double(x1))));
    };
    for (int y = y0; y < y1; ++y) {
        const double vx = x0 + 0.5 - px, vy = y + 0.5 - py;
        double u0 = (vx * ca + vy * sa + px - r.x) * kx, v0 = (-vx * sa + vy * ca + py - r.y) * ky;
        if (flip_x) u0 = sw - u0;
        if (flip_y) v0 = sh - v0;
        u0 -= 0.5, v0 -= 0.5;
        int from = x0, to = x1;
        span(u0, du, -1, sw, from, to);
        span(v0, dv, -1, sh, from, to);
        from = std::max(from, x0), to = std::min(to, x1);
        if (from >= to) continue;
        // u and v in fixed point, 32 bits of fraction: a row's steps add up to well under a 256th of a texel.
        int64_t fixed_u = std::llround((u0 + (from - x0) * du) * fixed_one);
        int64_t fixed_v = std::llround((v0 + (from - x0) * dv) * fixed_one);
        for (int x = from; x < to; ++x, fixed_u += step_u, fixed_v += step_v) {
            if (fixed_u <= minus_one || fixed_v <= minus_one || fixed_u >= u_end || fixed_v >= v_end) {
                row[x - from] = 0;
                continue;
            }
            const int iu = int(fixed_u >> 32), iv = int(fixed_v >> 32);  // the floor: the shift is arithmetic
            const int fu = int(fixed_u >> 24 & 255), fv = int(fixed_v >> 24 & 255);
            Uint32 p00, p10, p01, p11;
            if (iu >= 0 && iv >= 0 && iu + 1 < sw && iv + 1 < sh) {  // inside the cell: no edge to test
                const Uint32* at = cell + size_t(iv) * stride + iu;
                p00 = at[0], p10 = at[1], p01 = at[stride], p11 = at[stride + 1];
            } else {
                p00 = texel(iu, iv), p10 = texel(iu + 1, iv), p01 = texel(iu, iv + 1),
                p11 = texel(iu + 1, iv + 1);
            }
            // All four too faint to change a pixel at the copy's alpha: so is their mix (its alpha is at most
            // theirs, and their bits together bound each).
            if (((p00 | p10 | p01 | p11) >> 24) * c.color.a < 255) {
                row[x - from] = 0;
                continue;
            }
            row[x - from] = mix_four(p00, p10, p01, p11, fu, fv);
        }
        auto* to_px =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch) +
            from;
        blend_tinted(row.data(), 0, to_px, 0, to - from, 1, c.color);
    }
    SDL_UnlockTexture(c.tex);
    return true;
}

// A kept copy drawn into a target texture, moved into a streaming one that the canvas can blend from.
SDL_Texture* Canvas::Impl::streaming_copy(SDL_Texture* drawn, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return drawn;
    }
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(t);
    if (!read) {
        SDL_DestroyTexture(t);
        return drawn;
    }
    SDL_DestroyTexture(drawn);
    return t;
}

// The kept copy for a scaled, turned or mirrored copy; when it is not kept yet, made now with `make`, and
// without it asked for between frames once seen in two frames in a row. Null when there is none yet.
const Transformed* Canvas::Impl::transformed(const Call& c, const TransformKey& key, bool make) {
    if (auto it = transformed_index.find(key); it != transformed_index.end()) {
        transformed_lru.splice(transformed_lru.begin(), transformed_lru, it->second);
        return &*it->second;
    }
    const bool seen = seen_now.count(key) || seen_before.count(key);
    seen_now.insert(key);
    if (!make) {
        // Seen again: the copy is made between frames (see make_kept_copies), not in the frame that asks.
        if (seen && copies_due_set.insert(key).second) copies_due.push_back(key);
        return nullptr;
    }
    const double a = key.degrees * pi / 180;
    const double ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
    int box_w = int(std::ceil(key.w * ca + key.h * sa)) + 2;
    int box_h = int(std::ceil(key.w * sa + key.h * ca)) + 2;
    box_w += (box_w - key.w) & 1;  // the rectangle sits whole pixels in from each side, centred
    box_h += (box_h - key.h) & 1;
    const SDL_Rect dst{(box_w - key.w) / 2, (box_h - key.h) / 2, key.w, key.h};
    Transformed t{key, nullptr, box_w, box_h, size_t(box_w) * box_h * 4};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Only scaled or mirrored, onto the off-screen surface: stretched (and mirrored) straight into the
    // texture it is kept in, as scale_direct draws it until then.
    if (surface && !previous && key.degrees == 0 && (t.tex = stretched_copy(c, box_w, box_h, dst))) {
        t.shown = shown_part(t.tex, box_w, box_h);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        return keep(t);
    }
    t.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box_w, box_h);
    if (!t.tex) return nullptr;
    if (SDL_SetRenderTarget(renderer, t.tex) != 0) {
        SDL_DestroyTexture(t.tex);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Straight colours and alpha into the clear box; the tint and alpha apply when the copy is drawn.
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.tex, 255);
    // Only scaled: SDL's plain scaled copy, as such a copy is drawn SDL's way, and far quicker than its turn.
    if (key.degrees == 0 && key.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer, c.tex, &c.src, &dst);
    else
        SDL_RenderCopyEx(renderer, c.tex, &c.src, &dst, key.degrees, nullptr,
                         static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    t.shown = {0, 0, box_w, box_h};
    if (surface && !previous) {
        t.tex = streaming_copy(t.tex, box_w, box_h);
        t.shown = shown_part(t.tex, box_w, box_h);
    }
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return keep(t);
}

// A kept copy made: kept first, the least recently drawn going while the copies hold too many bytes.
const Transformed* Canvas::Impl::keep(const Transformed& t) {
    transformed_bytes += t.bytes;
    transformed_lru.push_front(t);
    transformed_index.emplace(t.key, transformed_lru.begin());
    while (transformed_bytes > transformed_cache_bytes && transformed_lru.size() > 1) {
        Transformed& old = transformed_lru.back();
        transformed_index.erase(old.key);
        transformed_bytes -= old.bytes;
        retire(old.tex);  // the frame may still draw it
        transformed_lru.pop_back();
    }
    return &transformed_lru.front();
}

// A copy only scaled or mirrored, made as SDL's renderer would draw it into a clear box_w x box_h texture
// (its own linear stretch into `dst`, then mirrored), but straight into a streaming texture: no target to
// draw into and read back. Null when the source's pixels cannot be read.
SDL_Texture* Canvas::Impl::stretched_copy(const Call& c, int box_w, int box_h, const SDL_Rect& dst) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box_w, box_h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    for (int y = 0; y < box_h; ++y)
        std::fill_n(static_cast<Uint32*>(pixels) + size_t(y) * (pitch / 4), box_w, 0u);
    SDL_Surface* into =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, box_w, box_h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool made = into && stretch_into(c, into, dst);
    if (made) mirror(into, dst, c.flip);
    SDL_FreeSurface(into);
    SDL_UnlockTexture(t);
    if (made) return t;
    SDL_DestroyTexture(t);
    return nullptr;
}

// Stretches the call's cell of its streaming ARGB texture into `dst` of `into` by SDL's linear scaling;
// false when the cell's pixels cannot be read.
bool Canvas::Impl::stretch_into(const Call& c, SDL_Surface* into, const SDL_Rect& dst) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(c.tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > tw ||
        c.src.y + c.src.h > th || c.src.w <= 0 || c.src.h <= 0)
        return false;
    SDL_RenderFlush(renderer);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.tex, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect to = dst;
    const bool made = from && SDL_SoftStretchLinear(from, &c.src, into, &to) == 0;
    SDL_FreeSurface(from);
    SDL_UnlockTexture(c.tex);
    return made;
}

// The part of a streaming texture that is not clear (all of it when its pixels cannot be read): the box of
// its texels that are not wholly clear, two more each way within the texture, as shown_parts bounds them.
SDL_Rect Canvas::Impl::shown_part(SDL_Texture* tex, int w, int h) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return {0, 0, w, h};
    const auto row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + size_t(y) * pitch);
    };
    const auto shows = [](Uint32 texel) { return texel >> 24 != 0; };
    int y0 = 0, y1 = h - 1;
    while (y0 < h && std::none_of(row(y0), row(y0) + w, shows)) ++y0;
    while (y1 > y0 && std::none_of(row(y1), row(y1) + w, shows)) --y1;
    int x0 = w, x1 = -1;
    for (int y = y0; y <= y1 && y < h; ++y) {
        const Uint32* r = row(y);
        for (int x = 0; x < x0; ++x)
            if (shows(r[x])) {
                x0 = x;
                break;
            }
        for (int x = w - 1; x > x1; --x)
            if (shows(r[x])) {
                x1 = x;
                break;
            }
    }
    SDL_UnlockTexture(tex);
    if (x1 < 0) return {0, 0, 0, 0};
    constexpr int reach = 2;
    x0 = std::max(0, x0 - reach), y0 = std::max(0, y0 - reach);
    x1 = std::min(w - 1, x1 + reach), y1 = std::min(h - 1, y1 + reach);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A scaled, turned or mirrored copy through its kept copy, unscaled; false when it goes the plain way.
bool Canvas::Impl::run_transformed(const Call& c) {
    if (!software || !keep_transformed) return false;
    // Whole pixels as SDL's software renderer takes them: the rectangle and the centre point cut to ints.
    const SDL_Rect r{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
    if (r.w <= 0 || r.h <= 0) return false;
    int degrees = int(std::lround(c.angle)) % 360;
    if (degrees < 0) degrees += 360;
    if (degrees == 0 && c.flip == SDL_FLIP_NONE && r.w == c.src.w && r.h == c.src.h) return false;
    TransformKey key{c.tex, c.src.x, c.src.y, c.src.w, c.src.h, r.w, r.h, degrees, c.flip};
    const Transformed* t = nullptr;
    if (transformed_index.count(key) || seen_now.count(key) || seen_before.count(key)) {
        t = transformed(c, key, false);
    } else {
        seen_now.insert(key);  // drawn again in the next frame, the exact copy is kept
        key.degrees = (degrees + transient_turn_step / 2) / transient_turn_step * transient_turn_step % 360;
        key.w = stepped_size(r.w);
        key.h = stepped_size(r.h);
        t = transformed(c, key, false);
        if (!t) return c.angle == 0 ? scale_direct(c, r) : turn_direct(c, r);
    }
    if (!t) return c.angle == 0 ? scale_direct(c, r) : turn_direct(c, r);  // seen again, copy made later
    // The rectangle's centre, turned about the copy's centre point, is the box's centre.
    const double a = degrees * pi / 180;
    const double px = r.x + int(c.center.x), py = r.y + int(c.center.y);
    const double mx = r.x + r.w / 2.0 - px, my = r.y + r.h / 2.0 - py;
    const double cx = px + mx * std::cos(a) - my * std::sin(a), cy = py + mx * std::sin(a) + my * std::cos(a);
    // Only the part of the box that is not clear is copied.
    const SDL_Rect part = trim ? t->shown : SDL_Rect{0, 0, t->box_w, t->box_h};
    if (part.w <= 0 || part.h <= 0) return true;
    const SDL_Rect dst{int(std::lround(cx - t->box_w / 2.0)) + part.x,
                       int(std::lround(cy - t->box_h / 2.0)) + part.y, part.w, part.h};
    filled += filled_area({float(dst.x), float(dst.y), float(dst.w), float(dst.h)}, 0, {}, target_area());
    if (blend_direct(t->tex, part, dst.x, dst.y, c.color)) return true;
    SDL_SetTextureColorMod(t->tex, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(t->tex, c.color.a);
    SDL_RenderCopy(renderer, t->tex, &part, &dst);
    return true;
}

int Canvas::Impl::stepped_size(int size) {
    const int step = std::max(1, int(std::lround(size * transient_size_step)));
    return std::max(1, int(std::lround(double(size) / step)) * step);
}

bool Canvas::Impl::make_kept_copies(size_t bytes) {
    if (copies_due.empty()) return false;
    size_t made = 0;
    while (!copies_due.empty() && made < bytes) {
        const TransformKey key = copies_due.front();
        copies_due.pop_front();
        copies_due_set.erase(key);
        if (transformed_index.count(key)) continue;
        Call c{CallKind::copy, {255, 255, 255, 255}, key.flip, key.tex, {key.sx, key.sy, key.sw, key.sh}};
        if (const Transformed* t = transformed(c, key, true)) made += t->bytes;
    }
    return true;
}

}  // namespace cinder
