/*
 * Manages a drawing target's life: it makes or borrows an SDL renderer, hands draw calls to Impl,
 * and makes, keeps and frees the textures that belong to that renderer. Each way of getting a
 * target starts with detach(), so one renderer's textures are gone before the next takes its
 * place. Whole-target fills may be held back, so code that shows, reads or redirects the target
 * calls flush() first. Pictures are asked for by name and uploaded in portions between frames. At
 * a room change the ones not named go on notice, and clear() counts the frames until they are
 * dropped.
 */
#include "platform/canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

namespace cinder {

namespace {

// Room left around a new window for its title bar and borders; window sizes step by 16 x 9.
constexpr int window_frame_w = 16, window_frame_h = 64;
// A multiple of 16, so the smallest window is still exactly 16:9: 480 x 270.
constexpr int window_min_w = 480;

}  // namespace

// Needs a live renderer. An entry marked as a placeholder only borrows its texture from the
// placeholders map, so the first two loops skip it and the third frees it once; freeing it through
// the entries as well would destroy it twice.
void Canvas::Impl::free_textures() {
    preparer.clear();
    drop_upload();
    for (auto& [name, t] : sprite_textures)
        if (!t.placeholder && t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [path, t] : images)
        if (!t.placeholder && t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [key, t] : placeholders)
        if (t) SDL_DestroyTexture(t);
    forget_all_transformed();
    for (auto& [id, t] : layers) retire(t);
    layers.clear();
    sprite_textures.clear();
    images.clear();
    placeholders.clear();
    // The lines stay in the list and lose only their textures; the cleared flag shows that they
    // have to be rendered again for the next target.
    for (auto& line : text_lru) {
        if (line.tex) SDL_DestroyTexture(line.tex);
        line.tex = nullptr;
        line.rendered = false;
    }
    text_bytes = 0;
    forget_frame();
    if (frozen) SDL_DestroyTexture(frozen);
    frozen = nullptr;
    SDL_FreeSurface(stretched);
    stretched = nullptr;
}

// Goes from the inside out: textures need their renderer, and an off-screen renderer draws on the
// surface. For a window the surface is null, which SDL_FreeSurface accepts.
void Canvas::Impl::release() {
    if (owned) {
        free_textures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    renderer = nullptr;
    surface = nullptr;
    owned = false;
    keeps_frame = false;
}

Canvas::Impl& canvas_impl(Canvas& c) { return *c.impl_; }

Canvas::Canvas() : impl_(std::make_unique<Impl>()) {}

// A renderer we do not own may already be gone at exit, so only our own target is freed here.
Canvas::~Canvas() { impl_->release(); }

namespace {
// SDL's own software renderer reports exactly this name. A null renderer counts as not software.
bool is_software(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string_view(info.name) == "software";
}
}  // namespace

// After detach() the canvas owns nothing, and owned stays false here, so the borrowed renderer is
// not destroyed by a later release(). Null is accepted and leaves the canvas without a target.
void Canvas::attach(SDL_Renderer* renderer) {
    detach();
    impl_->renderer = renderer;
    impl_->keeps_frame = renderer != nullptr;
    impl_->software = cinder::is_software(renderer);
}

namespace {
void warm_up(SDL_Renderer* r);
}

bool Canvas::attach_window(SDL_Window* window, int logical_w, int logical_h) {
    detach();
    // The canvas draws flat, in order: an OpenGL window needs no depth buffer. Textures made without a
    // scale mode of their own (the lines of text) are filtered as the sprites are.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer the software one is tried. If that fails too the canvas
    // stays detached, as the earlier target was let go of at the top.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return false;
    SDL_RenderSetLogicalSize(r, logical_w, logical_h);
    impl_->renderer = r;
    impl_->owned = true;
    impl_->keeps_frame = true;
    // Asked of the renderer rather than taken from the branch above, as the first call's flags do
    // not tell which driver SDL chose.
    impl_->software = cinder::is_software(r);
    if (!impl_->software) warm_up(r);
    open_fonts();
    return true;
}

namespace {
// Draws, off the window, one call of each kind the canvas makes, into each kind of target it draws to, and
// waits for them: a driver that compiles its drawing code on first use (software GL does, for milliseconds)
// does it now, before the game's first frame, not in it.
void warm_up(SDL_Renderer* r) {
    SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    SDL_Texture* still = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    if (picture && layer && still) {
        std::vector<Uint32> pixels(16 * 16, 0x80FFFFFFu);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), 16 * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer, SDL_ScaleModeLinear);
        const SDL_Rect box{0, 0, 8, 8};
        const SDL_Vertex corners[3] = {{{0, 0}, {255, 255, 255, 128}, {0, 0}},
                                       {{8, 0}, {255, 255, 255, 128}, {1, 0}},
                                       {{0, 8}, {255, 255, 255, 128}, {0, 1}}};
        // Null is the window itself. It comes last so that the layer has been drawn into before it
        // is copied there, and so that the renderer is left aimed at the window for the clear and
        // present below.
        for (SDL_Texture* target : {layer, still, static_cast<SDL_Texture*>(nullptr)}) {
            SDL_SetRenderTarget(r, target);
            for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
                SDL_SetRenderDrawBlendMode(r, mode);
                SDL_SetRenderDrawColor(r, 255, 255, 255, 128);
                SDL_RenderFillRect(r, &box);
                SDL_RenderDrawLine(r, 0, 0, 8, 8);
            }
            SDL_SetTextureColorMod(picture, 200, 100, 50);
            SDL_SetTextureAlphaMod(picture, 128);
            SDL_RenderCopy(r, picture, nullptr, &box);
            SDL_RenderCopyEx(r, picture, nullptr, &box, 30, nullptr, SDL_FLIP_HORIZONTAL);
            SDL_RenderGeometry(r, nullptr, corners, 3, nullptr, 0);
            SDL_RenderGeometry(r, picture, corners, 3, nullptr, 0);
            if (!target) SDL_RenderCopy(r, layer, nullptr, &box);
        }
        Uint32 one = 0;
        const SDL_Rect first{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &first, SDL_PIXELFORMAT_ARGB8888, &one, 4);  // waits for all of it
        // The window shown black, as it opens: its first showing is set up here too.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        // After a present the back buffer's contents are undefined, so it is made black again.
        SDL_RenderClear(r);
    }
    for (SDL_Texture* t : {picture, layer, still})
        if (t) SDL_DestroyTexture(t);
}
}  // namespace

SDL_Renderer* Canvas::renderer() const { return impl_->renderer; }

void Canvas::present() {
    flush();
    if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

void Canvas::finish_drawing() {
    if (!impl_->renderer || impl_->software) return;
    // SDL batches draw commands; they have to reach the driver before glFinish can wait for them.
    SDL_RenderFlush(impl_->renderer);
    using Finish = void (*)();
    // Looked up on the first call that gets here and kept from then on. Without a current OpenGL
    // context there is nothing for it to wait on, and the flush above is all that happens.
    static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish && SDL_GL_GetCurrentContext()) finish();
}

void Canvas::flush() {
    if (impl_->renderer) impl_->draw_held_fills();
}

// Fills held under the old setting are drawn before it changes, so no group of fills is split
// between the two ways.
void Canvas::merge_whole_fills(bool on) {
    flush();
    impl_->merge_fills = on;
}

void Canvas::replay_frame() {
    Impl& c = *impl_;
    if (!c.renderer) return;
    flush();
    for (const Call& call : c.calls) c.run(call);
}

bool Canvas::freeze_frame() {
    Impl& c = *impl_;
    if (!c.renderer) return false;
    flush();
    // A second call keeps the picture already held instead of drawing it again.
    if (c.frozen) return true;
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(c.renderer, &w, &h);
    // The logical size is 0 x 0 when none was set; the picture then takes the output's size in
    // pixels.
    if (w <= 0 && SDL_GetRendererOutputSize(c.renderer, &w, &h) != 0) return false;
    c.frozen = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!c.frozen || SDL_SetRenderTarget(c.renderer, c.frozen) != 0) {
        debug_log(std::string("canvas: cannot keep the frame under a dialog: ") + SDL_GetError());
        if (c.frozen) SDL_DestroyTexture(c.frozen);
        // A non-null frozen means that a picture is held, both here and in draw_frozen_frame(), so
        // a failed attempt must leave it null.
        c.frozen = nullptr;
        return false;
    }
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    replay_frame();
    // Back to the renderer's default target, whatever was set before the call.
    SDL_SetRenderTarget(c.renderer, nullptr);
    return true;
}

void Canvas::draw_frozen_frame() {
    Impl& c = *impl_;
    if (!c.renderer || !c.frozen) return;
    int w = 0, h = 0;
    SDL_QueryTexture(c.frozen, nullptr, nullptr, &w, &h);
    const SDL_Rect all{0, 0, w, h};
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    // The clear ignores the logical area and so blackens the letterbox bars too, which the copy
    // below does not reach.
    SDL_RenderClear(c.renderer);
    // The picture replaces what is there; its alpha plays no part.
    SDL_SetTextureBlendMode(c.frozen, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(c.renderer, c.frozen, nullptr, &all);
}

void Canvas::release_frozen_frame() {
    Impl& c = *impl_;
    if (c.frozen) SDL_DestroyTexture(c.frozen);
    c.frozen = nullptr;
}

// Held fills are thrown away, not drawn, since their target is going. A borrowed renderer must
// still be alive here, because its textures are destroyed through it.
void Canvas::detach() {
    impl_->held_fills.clear();
    if (impl_->owned) {
        impl_->release();
        return;
    }
    if (impl_->renderer) impl_->free_textures();
    impl_->renderer = nullptr;
    impl_->keeps_frame = false;
}

bool Canvas::has_target() const { return impl_->renderer != nullptr; }
bool Canvas::is_software() const { return impl_->software; }

void Canvas::trim_clear_margins(bool on) { impl_->trim = on; }

double Canvas::filled_pixels() const { return impl_->filled; }

void Canvas::keep_transformed_copies(bool on) {
    impl_->keep_transformed = on;
    // Copies made earlier are dropped at once, so turning this off takes effect with the next
    // draw.
    if (!on) impl_->forget_all_transformed();
}

// The old target goes first, even when the size is then refused, so false always means that the
// canvas has no target.
bool Canvas::create_offscreen(int w, int h) {
    detach();
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        debug_log(std::string("canvas: cannot make an off-screen target: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    impl_->renderer = renderer;
    impl_->surface = surface;
    impl_->owned = true;
    impl_->software = true;
    impl_->stretch_room(w, h);  // made now, not in the first frame that stretches a picture over the view
    open_fonts();
    clear(0);
    return true;
}

void Canvas::clear(unsigned bgr, bool covered) {
    if (!impl_->renderer) return;
    // The notice ends: where the loop frees textures between frames, they are let go of there.
    if (impl_->notice_frames_left > 0 && --impl_->notice_frames_left == 0) {
        // keep_only_textures() sets the count to 30, so the thirtieth clear after it gets here.
        // Once free_dropped_textures() has been called, this only leaves word for it; a loop that
        // never calls it has the textures dropped on the spot.
        if (impl_->freed_between)
            impl_->notice_over = true;
        else
            impl_->drop_noticed();
    }
    Call c{CallKind::clear, bgr_color(bgr, 1)};
    // For a clear, count carries the covered flag.
    c.count = covered ? 1 : 0;
    impl_->issue(c);
}

int Canvas::make_layer(int w, int h) {
    Impl& c = *impl_;
    if (!c.renderer || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(c.renderer)) return 0;
    // The target's own format, so that what is blended into the layer comes out as it would on the target.
    SDL_Texture* t = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return 0;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    c.layers.emplace(c.next_layer, t);
    // Numbers only go up, so the number of a freed layer is not handed to a new one and simply
    // finds nothing.
    return c.next_layer++;
}

bool Canvas::has_layer(int layer) const { return impl_->layers.count(layer) != 0; }

void Canvas::free_layer(int layer) {
    Impl& c = *impl_;
    if (auto it = c.layers.find(layer); it != c.layers.end()) {
        // Retired, not destroyed: draw calls kept for the frame hold the texture itself (see
        // draw_layer), and replay_frame() may run them again.
        c.retire(it->second);
        c.layers.erase(it);
    }
}

// Layers do not nest: a second begin before end_layer() is refused. Each refusal comes before the
// view offset changes and leaves in_layer as it was, so a caller that gets false has no
// end_layer() to make.
bool Canvas::begin_layer(int layer, int x, int y, int w, int h, unsigned bgr, double view_x, double view_y) {
    Impl& c = *impl_;
    const auto it = c.layers.find(layer);
    if (c.in_layer || it == c.layers.end()) return false;
    // Fills held so far belong to the target in use now; drawn later they would land in the layer.
    flush();
    c.layer_previous = SDL_GetRenderTarget(c.renderer);
    c.layer_previous_clipped = SDL_RenderIsClipEnabled(c.renderer);
    // Read before the switch, while the clip is still that of the old target.
    SDL_RenderGetClipRect(c.renderer, &c.layer_previous_clip);
    if (SDL_SetRenderTarget(c.renderer, it->second) != 0) return false;
    const SDL_Rect part{x, y, w, h};
    SDL_RenderSetClipRect(c.renderer, &part);
    // The colour has to replace what the part held before, not mix with it.
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
    const SDL_Color colour = bgr_color(bgr, 1);
    SDL_SetRenderDrawColor(c.renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderFillRect(c.renderer, &part);
    c.in_layer = true;
    c.layer_view_x = c.view_x;
    c.layer_view_y = c.view_y;
    // With a view_x of 100, room x 130 falls on the layer's pixel 30.
    c.view_x = view_x;
    c.view_y = view_y;
    return true;
}

void Canvas::end_layer() {
    Impl& c = *impl_;
    if (!c.in_layer) return;
    c.in_layer = false;
    SDL_RenderSetClipRect(c.renderer, nullptr);
    SDL_SetRenderTarget(c.renderer, c.layer_previous);
    // A null rectangle turns clipping off. This comes after the target is switched back, so that
    // it sets the clip of the old target and not of the layer.
    SDL_RenderSetClipRect(c.renderer, c.layer_previous_clipped ? &c.layer_previous_clip : nullptr);
    c.view_x = c.layer_view_x;
    c.view_y = c.layer_view_y;
}

// The position is already in target pixels, so no view offset is taken off here. Source and
// destination share w and h, which keeps the copy unscaled.
void Canvas::draw_layer(int layer, int sx, int sy, int w, int h, double dx, double dy) {
    Impl& c = *impl_;
    const auto it = c.layers.find(layer);
    if (it == c.layers.end() || w <= 0 || h <= 0) return;
    c.issue(Call{CallKind::copy,
                 {255, 255, 255, 255},
                 0,
                 it->second,
                 {sx, sy, w, h},
                 {float(dx), float(dy), float(w), float(h)}});
}

void Canvas::set_view_offset(double x, double y) {
    impl_->view_x = x;
    impl_->view_y = y;
}
double Canvas::view_x() const { return impl_->view_x; }
double Canvas::view_y() const { return impl_->view_y; }

bool Canvas::read_pixels(Pixels& out) {
    SDL_Renderer* r = impl_->renderer;
    if (!r) return false;
    flush();
    // Read the whole output, letterbox included, not just the scaled logical area.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    // With a logical size set, SDL would scale and offset the read; it is switched off for the
    // read and put back below whether or not the read worked.
    if (lw && lh) SDL_RenderSetLogicalSize(r, 0, 0);
    int w = 0, h = 0;
    bool ok = SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0;
    if (ok) {
        out.width = w;
        out.height = h;
        out.argb.assign(static_cast<size_t>(w) * h, 0);
        ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) == 0;
    }
    if (lw && lh) SDL_RenderSetLogicalSize(r, lw, lh);
    if (!ok) debug_log(std::string("canvas: cannot read the target's pixels: ") + SDL_GetError());
    return ok;
}

bool Canvas::save_png(const std::filesystem::path& path) {
    Pixels px;
    if (!read_pixels(px)) return false;
    // The surface uses the pixels in px without copying them, so px has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok) debug_log("canvas: cannot save " + path.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

WindowSize window_size_for(int usable_w, int usable_h) {
    // A usable area of 1920 x 1040 leaves 1904 of width, while 976 of height allows 1735; the
    // smaller, cut to a multiple of 16, is 1728, and the height is 972. Rounding down keeps the
    // ratio exact. On a very small display the minimum wins, even if it does not fit.
    const int w = std::min(usable_w - window_frame_w, (usable_h - window_frame_h) * 16 / 9) / 16 * 16;
    const int fit = std::max(w, window_min_w);
    return {fit, fit / 16 * 9};
}

// A picture in the middle of its upload is not yet asked for again, hence the uploading() test
// next to the map lookup.
bool Canvas::make_sprite_texture(const Sprite& s, bool ahead) {
    Impl& c = *impl_;
    if (!c.renderer || s.missing || c.uploading('s', s.name)) return false;
    const auto it = c.sprite_textures.find(s.name);
    if (it != c.sprite_textures.end()) {
        SpriteTexture& t = it->second;
        // The same name with another file, size or frame count is a different picture: the old
        // texture is retired and the new one asked for.
        if (t.file == s.file && t.width == s.width && t.height == s.height && t.frames == s.frames) {
            t.on_notice = false;  // wanted again: kept
            return false;
        }
        if (!t.placeholder) c.retire(t.tex);
        c.sprite_textures.erase(it);
    }
    // The strip holds its frames side by side: 4 frames of 32 pixels make a width of 128.
    return c.preparer.add(Impl::sprite_key(s.name), s.file, s.frames * s.width, s.height, s.frames, ahead);
}

bool Canvas::make_image_texture(std::string_view image_path, bool ahead) {
    Impl& c = *impl_;
    if (!c.renderer || c.uploading('i', image_path)) return false;
    if (const auto it = c.images.find(image_path); it != c.images.end()) {
        it->second.on_notice = false;  // wanted again: kept
        return false;
    }
    return c.preparer.add(Impl::image_key(image_path), std::string(image_path), 0, 0, 0, ahead);
}

namespace {
// Uploads about `bytes` of the pictures made for rooms ahead (with `any`, of every made picture).
size_t upload_made(Canvas::Impl& c, size_t bytes, bool any) {
    if (!c.renderer) return 0;
    size_t sent = 0;
    while (sent < bytes) {
        if (!c.upload) {
            Canvas::Impl::Upload u;
            if (!c.preparer.take_made(u.key, u.file, u.w, u.h, u.frames, u.p, u.why, any)) break;
            c.upload = std::move(u);
        }
        const SDL_Surface* surf = c.upload->p.picture.surface;
        const size_t pitch = surf ? size_t(std::max(1, surf->pitch)) : 1;
        // At least one row goes up per pass, so the loop moves on even when a row is larger than
        // what is left. With 10000 bytes and a pitch of 4096 it sends 2 rows, then 1 more, 12288
        // in all.
        const int rows = int(std::clamp<size_t>((bytes - sent) / pitch, 1, size_t(INT_MAX)));
        // Worked out before upload_rows() moves the upload on, so a last band of 5 rows counts as
        // 5 even when 100 were allowed.
        const int left = surf ? surf->h - c.upload->rows_done : 0;
        c.upload_rows(rows);
        // A picture without a surface counts as one byte, so a run of them still uses up the
        // allowance.
        sent += surf ? size_t(std::min(rows, left)) * pitch : 1;
    }
    return sent;
}
}  // namespace

size_t Canvas::make_textures_ahead(size_t bytes, size_t bound) {
    Impl& c = *impl_;
    // Past the bound, what is still asked for ahead is let go (a picture half uploaded is finished).
    if (c.ahead_made >= bound) {
        c.preparer.drop_ahead();
        // Zero bytes makes upload_made() return without taking up another picture. The bound is
        // tested before the upload, so a single call can still carry the total past it.
        bytes = c.upload ? bytes : 0;
    }
    const size_t sent = upload_made(c, bytes, false);
    c.ahead_made += sent;
    return sent;
}

bool Canvas::make_kept_copies(size_t bytes) { return impl_->renderer && impl_->make_kept_copies(bytes); }

bool Canvas::free_dropped_textures(size_t bytes) {
    Impl& c = *impl_;
    if (!c.renderer) return false;
    // Tells clear() that this loop frees between frames, so from now on it only sets notice_over
    // when a notice ends.
    c.freed_between = true;
    if (c.notice_over) {
        c.notice_over = false;
        c.drop_noticed();
        if (!c.keeps_frame) c.let_go_of_retired();  // no recorded frame may draw them again
    }
    return c.free_dying(bytes);
}

void Canvas::finish_textures_ahead() {
    if (!impl_->renderer) return;
    // Uploads before it waits, so pictures already read are not missed, and goes round again for
    // as long as wait_made() reports more.
    do upload_made(*impl_, SIZE_MAX, true);
    while (impl_->preparer.wait_made());
}

bool Canvas::has_sprite_texture(std::string_view sprite_name) const {
    const auto it = impl_->sprite_textures.find(sprite_name);
    return it != impl_->sprite_textures.end() && !it->second.placeholder;
}

bool Canvas::image_texture_made(std::string_view image_path) const {
    return impl_->images.find(image_path) != impl_->images.end();
}

size_t Canvas::keep_only_textures(const std::unordered_set<std::string>& sprite_names,
                                  const std::unordered_set<std::string>& image_paths) {
    Impl& c = *impl_;
    // A key is a letter, 's' for a sprite and otherwise an image, then one more character, then
    // the name, which is why two characters are cut.
    const auto kept = [&](const std::string& key) {
        const std::string rest = key.substr(2);
        return key[0] == 's' ? sprite_names.count(rest) != 0 : image_paths.count(rest) != 0;
    };
    c.preparer.keep_only(kept);
    if (c.upload && !kept(c.upload->key)) c.drop_upload();
    // The count towards the bound of make_textures_ahead() starts afresh with each room.
    c.ahead_made = 0;
    // The textures not named are put on notice: one the new room draws in its first frames stays (rooms
    // share pictures: the camp's frames are its screens'), the rest go when the notice ends.
    size_t noticed = 0;
    auto notice_others = [&](auto& made, const std::unordered_set<std::string>& kept) {
        for (auto& [name, t] : made) {
            // Written both ways: a texture still on notice from the last change is taken off it
            // when the new room names it.
            t.on_notice = !kept.count(name);
            noticed += t.on_notice;
        }
    };
    notice_others(c.sprite_textures, sprite_names);
    notice_others(c.images, image_paths);
    c.notice_frames_left = noticed ? notice_frames : 0;
    // A notice that ended but was not yet acted on is cancelled. The flags now mark this room's
    // leftovers, and free_dropped_textures() would otherwise drop them without their 30 frames.
    c.notice_over = false;
    return noticed;
}

void Canvas::Impl::drop_noticed() {
    auto drop = [&](auto& made) {
        for (auto it = made.begin(); it != made.end();) {
            if (!it->second.on_notice) {
                ++it;
                continue;
            }
            // A placeholder's texture belongs to the placeholders map and may serve other entries,
            // so only the entry goes.
            if (!it->second.placeholder) retire(it->second.tex);
            // erase() gives the next entry, so the loop steps forward itself only past the ones it
            // keeps.
            it = made.erase(it);
        }
    };
    drop(sprite_textures);
    drop(images);
}

// Made on the first call and destroyed at program exit, which is when the destructor can meet a
// borrowed renderer that is already gone.
Canvas& canvas() {
    static Canvas c;
    return c;
}

}  // namespace cinder
