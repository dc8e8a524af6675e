// The six role fonts: each opened once, from the game's own fonts or the system's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/internal/canvas_impl.hpp"
#include "platform/log.hpp"

#ifndef CINDER_ASSET_DIR
#define CINDER_ASSET_DIR "assets"
#endif

namespace cinder {

namespace canvas_detail {

namespace fs = std::filesystem;

namespace {
// The file mapped read-only, for the life of the process; null when it cannot be.
std::pair<const void*, size_t> map_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {nullptr, 0};
    struct stat st {};
    void* at = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX)
        at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) return {nullptr, 0};
    return {at, size_t(st.st_size)};
}
}  // namespace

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
        // Mapped once and opened from memory: a glyph drawn for the first time then makes no call to read
        // the file, and only the pages its glyphs use are read in.
        static std::map<fs::path, std::pair<const void*, size_t>> files;
        auto [at, fresh] = files.try_emplace(path, nullptr, 0);
        if (fresh) at->second = map_file(path);
        const auto [bytes, size] = at->second;
        SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes, int(size)) : nullptr;
        if (rw && (fonts[i] = TTF_OpenFontRW(rw, 1, font_roles[i].size))) return fonts[i];
        log_once("font:" + path.string(), "fonts: cannot open " + path.string() + ": " + TTF_GetError());
    }
    log_once(std::string("font:") + font_roles[i].file,
             std::string("fonts: ") + font_roles[i].file + " not found; text in that font is not drawn");
    return nullptr;
}

void open_fonts() {
    for (int i = 0; i < font_count; ++i) font_for(static_cast<Font>(i));
}

}  // namespace canvas_detail

}  // namespace cinder
