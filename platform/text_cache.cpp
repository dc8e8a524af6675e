// Lines of text measured and rendered once and kept, the least recently used going first.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <utility>

#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

namespace cinder {

namespace {

// Menus redraw the same strings every frame; this many rendered lines stay cached.
constexpr size_t text_cache_size = 384;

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
        while (text_lru.size() > text_cache_size) {
            TextLine& old = text_lru.back();
            retire(old.tex);
            text_index[static_cast<int>(old.font)].erase(old.text);
            text_lru.pop_back();
        }
    }
    TextLine& e = text_lru.front();
    if (render && !e.rendered && renderer) {
        e.rendered = true;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.tex = make_texture(renderer, s, software);
            e.tex_w = s->w;
            e.tex_h = s->h;
            SDL_FreeSurface(s);
        }
        if (!e.tex) log_once("text:render", std::string("text: cannot render a line: ") + SDL_GetError());
    }
    return &e;
}

}  // namespace cinder
