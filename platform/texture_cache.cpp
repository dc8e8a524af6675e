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
    auto it = sprite_textures.find(s.name);
    if (it != sprite_textures.end()) {
        SpriteTexture& t = it->second;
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
const SpriteTexture& Canvas::Impl::adopt_sprite(const Sprite& s, Prepared p, std::string why) {
    SpriteTexture t{nullptr, &s, s.file, s.width, s.height, s.frames, false, false, {}, {}, {}, {}};
    if (p.picture.surface) {
        const std::uint32_t colour = p.picture.colour;
        t.uniform = p.picture.uniform;
        t.colour = {Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), Uint8(colour >> 24)};
        t.cells = std::move(p.picture.cells);
        t.shown = std::move(p.shown);
        t.faint = std::move(p.faint);
        if (!(t.tex = make_texture(renderer, p.picture.surface, software))) why = SDL_GetError();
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
    if (auto it = images.find(path); it != images.end()) return it->second;
    std::string why;
    Prepared p = preparer.take(image_key(path), std::string(path), 0, 0, 0, why);
    return adopt_image(path, p.picture.surface, why);
}

// The image's texture made from its pixels (a placeholder when there are none); frees the surface.
const ImageTexture& Canvas::Impl::adopt_image(std::string_view path, SDL_Surface* surf, std::string why) {
    ImageTexture t;
    if (surf) {
        t.width = surf->w;
        t.height = surf->h;
        if (!(t.tex = make_texture(renderer, surf, software))) why = SDL_GetError();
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

}  // namespace cinder
