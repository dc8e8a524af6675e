// The canvas's sprite, image and placeholder textures, made from the pictures its worker read.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/assets.hpp"
#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

namespace cinder {

namespace {

// A placeholder larger than this on a side is drawn stretched from one of this size.
constexpr int placeholder_max_side = 1024;

}  // namespace

SDL_Texture* Canvas::Impl::placeholder(int w, int h) {
    w = std::clamp(w, 1, placeholder_max_side);
    h = std::clamp(h, 1, placeholder_max_side);
    const uint64_t key = (uint64_t(unsigned(w)) << 32) | unsigned(h);
    if (auto it = placeholders.find(key); it != placeholders.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = placeholder_surface(w, h)) {
        t = make_texture(renderer, s, software);
        SDL_FreeSurface(s);
    }
    placeholders.emplace(key, t);
    return t;
}

const SpriteTexture& Canvas::Impl::sprite_texture(const Sprite& s) {
    if (uploading('s', s.name)) finish_upload();
    auto it = sprite_textures.find(s.name);
    if (it != sprite_textures.end()) {
        SpriteTexture& t = it->second;
        t.on_notice = false;  // drawn: kept
        if (t.sprite == &s) return t;
        if (t.file == s.file && t.width == s.width && t.height == s.height && t.frames == s.frames) {
            t.sprite = &s;
            return t;
        }
        if (!t.placeholder) retire(t.tex);
        sprite_textures.erase(it);
    }
    Prepared p;
    std::string why;
    if (!s.missing)
        p = preparer.take(sprite_key(s.name), s.file, s.frames * s.width, s.height, s.frames, why);
    return adopt_sprite(s, std::move(p), why);
}

// The sprite's texture made from its strip (a placeholder when there is none); frees the surface.
const SpriteTexture& Canvas::Impl::adopt_sprite(const Sprite& s, Prepared p, std::string why,
                                                SDL_Texture* made) {
    SpriteTexture t{nullptr, &s, s.file, s.width, s.height, s.frames, false, false, {}, {}, {}, {}};
    if (p.picture.surface) {
        const std::uint32_t colour = p.picture.colour;
        t.uniform = p.picture.uniform;
        t.colour = {Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), Uint8(colour >> 24)};
        t.cells = std::move(p.picture.cells);
        t.shown = std::move(p.shown);
        t.faint = std::move(p.faint);
        if (!(t.tex = made ? made : make_texture(renderer, p.picture.surface, software)))
            why = SDL_GetError();
        p.picture.free();
    }
    if (!t.tex && !s.missing)
        log_once("sprite-file:" + s.name, "sprites: cannot draw \"" + s.name + "\" from " + s.file + ": " +
                                              why + "; drawn as a placeholder");
    if (!t.tex) {
        t.tex = placeholder(s.width, s.height);
        t.placeholder = true;
    }
    return sprite_textures.emplace(s.name, std::move(t)).first->second;
}

const ImageTexture& Canvas::Impl::image(std::string_view path) {
    if (uploading('i', path)) finish_upload();
    if (auto it = images.find(path); it != images.end()) {
        it->second.on_notice = false;  // drawn: kept
        return it->second;
    }
    std::string why;
    Prepared p = preparer.take(image_key(path), std::string(path), 0, 0, 0, why);
    return adopt_image(path, p.picture.surface, why);
}

// The image's texture made from its pixels (a placeholder when there are none); frees the surface.
const ImageTexture& Canvas::Impl::adopt_image(std::string_view path, SDL_Surface* surf, std::string why,
                                              SDL_Texture* made) {
    ImageTexture t;
    if (surf) {
        t.width = surf->w;
        t.height = surf->h;
        if (!(t.tex = made ? made : make_texture(renderer, surf, software))) why = SDL_GetError();
        SDL_FreeSurface(surf);
    }
    if (!t.tex) {
        log_once("image:" + std::string(path),
                 "images: cannot draw " + std::string(path) + ": " + why + "; drawn as a placeholder");
        t.tex = placeholder(32, 32);
        t.width = t.height = 32;
        t.placeholder = true;
    }
    return images.emplace(std::string(path), t).first->second;
}

void Canvas::Impl::drop_upload() {
    if (!upload) return;
    if (upload->tex) SDL_DestroyTexture(upload->tex);
    upload->p.picture.free();
    upload.reset();
}

// Whether the picture in progress is the sprite (kind 's') or image ('i') of this name.
bool Canvas::Impl::uploading(char kind, std::string_view name) const {
    return upload && upload->key[0] == kind && std::string_view(upload->key).substr(2) == name;
}

// Uploads the rest of the picture in progress and adopts its texture, where what it was asked for as
// still stands (a sprite the manifest still names at that size, an image not made meanwhile).
void Canvas::Impl::finish_upload() { upload_rows(upload->h); }

// Uploads up to `rows` more rows of the picture in progress; adopted once whole.
void Canvas::Impl::upload_rows(int rows) {
    Upload& u = *upload;
    SDL_Surface*& surf = u.p.picture.surface;
    if (!u.tex && surf && surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // An image kept in its file's own format goes up as the game's textures are held.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surf);
        surf = argb;
    }
    if (!u.tex && surf) u.tex = argb_texture(renderer, surf->w, surf->h, software);
    if (u.tex && surf) {
        const int n = std::min(rows, surf->h - u.rows_done);
        const SDL_Rect band{0, u.rows_done, surf->w, n};
        if (n > 0 &&
            SDL_UpdateTexture(u.tex, &band,
                              static_cast<const Uint8*>(surf->pixels) + size_t(u.rows_done) * surf->pitch,
                              surf->pitch) != 0) {
            SDL_DestroyTexture(u.tex);
            u.tex = nullptr;
        }
        u.rows_done += n;
        if (u.tex && u.rows_done < surf->h) return;
    }
    Upload done = std::move(*upload);
    upload.reset();
    const std::string name = done.key.substr(2);
    if (done.key[0] == 's') {
        if (!sprite_textures.count(name) && done.frames > 0) {
            // Adopted under what it was asked for as; the first drawing ties it to its manifest entry.
            Sprite as_asked;
            as_asked.name = name;
            as_asked.file = done.file;
            as_asked.frames = done.frames;
            as_asked.width = done.w / done.frames;
            as_asked.height = done.h;
            adopt_sprite(as_asked, std::move(done.p), done.why, done.tex);
            sprite_textures.at(name).sprite = nullptr;
            return;
        }
    } else if (!images.count(name) && done.tex) {
        adopt_image(name, done.p.picture.surface, done.why, done.tex);
        return;
    }
    if (done.tex) SDL_DestroyTexture(done.tex);
    done.p.picture.free();
}

}  // namespace cinder
