// The six role fonts: each opened once, from the game's own fonts or the system's.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

#ifndef CINDER_ASSET_DIR
#define CINDER_ASSET_DIR "assets"
#endif

namespace cinder {

namespace canvas_detail {

namespace fs = std::filesystem;

TTF_Font* font_for(Font role) {
    static TTF_Font* fonts[font_count] = {};
    static bool tried[font_count] = {};
    const int i = static_cast<int>(role);
    if (i < 0 || i >= font_count) return nullptr;
    if (tried[i]) return fonts[i];
    tried[i] = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log_once("font:init", std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    // The game's own fonts first (beside the executable, then the source tree), then the system's DejaVu.
    std::vector<fs::path> dirs;
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(fs::path(base) / "assets" / "fonts");
        SDL_free(base);
    }
    dirs.push_back(fs::path(CINDER_ASSET_DIR) / "fonts");
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    for (const fs::path& dir : dirs) {
        const fs::path path = dir / font_roles[i].file;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        if ((fonts[i] = TTF_OpenFont(path.string().c_str(), font_roles[i].size))) return fonts[i];
        log_once("font:" + path.string(), "fonts: cannot open " + path.string() + ": " + TTF_GetError());
    }
    log_once(std::string("font:") + font_roles[i].file,
             std::string("fonts: ") + font_roles[i].file + " not found; text in that font is not drawn");
    return nullptr;
}

}  // namespace canvas_detail

}  // namespace cinder
