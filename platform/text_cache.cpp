// Lines of text measured and rendered once and kept, the least recently used going first.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <utility>

#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

namespace cinder {

namespace {

// Menus redraw the same strings every frame; this many rendered lines stay cached, within this many bytes
// of rendered pixels (a count that changes every shot would otherwise keep a texture for each of its values).
constexpr size_t text_cache_size = 384;
constexpr size_t text_cache_bytes = size_t(1) << 20;

}  // namespace

// The measured (and, with `render`, rendered) line, most recently used first.
TextLine* Canvas::Impl::text_line(Font role, TTF_Font* font, std::string_view line, bool render) {
    auto& index = text_index[static_cast<int>(role)];
    auto it = index.find(line);
    if (it != index.end()) {
        text_lru.splice(text_lru.begin(), text_lru, it->second);
    } else {
        TextLine e{role, std::string(line)};
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, e.text.c_str(), &w, &h) == 0) e.width = w;
        text_lru.push_front(std::move(e));
        index.emplace(text_lru.front().text, text_lru.begin());
        trim_text_lines();
    }
    TextLine& e = text_lru.front();
    if (render && !e.rendered && renderer) {
        e.rendered = true;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.tex = make_texture(renderer, s, software);
            e.tex_w = s->w;
            e.tex_h = s->h;
            SDL_FreeSurface(s);
            if (e.tex) text_bytes += size_t(e.tex_w) * e.tex_h * 4;
            trim_text_lines();
        }
        if (!e.tex) log_once("text:render", std::string("text: cannot render a line: ") + SDL_GetError());
    }
    return &e;
}

// Lets the least recently used lines go while there are more than the cache keeps; the newest stays.
void Canvas::Impl::trim_text_lines() {
    while (text_lru.size() > 1 && (text_lru.size() > text_cache_size || text_bytes > text_cache_bytes)) {
        TextLine& old = text_lru.back();
        if (old.tex) text_bytes -= size_t(old.tex_w) * old.tex_h * 4;
        retire(old.tex);
        text_index[static_cast<int>(old.font)].erase(old.text);
        text_lru.pop_back();
    }
}

}  // namespace cinder
