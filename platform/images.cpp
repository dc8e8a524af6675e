#include "platform/images.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace cinder {

namespace {

namespace fs = std::filesystem;

fs::path& raster_folder() {
    static fs::path dir;
    return dir;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool read_picture_bytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Rewrites the root <svg> element to rasterise at exactly w x h: the drawing's own size becomes its viewBox
// and the drawing is stretched to fill. Returns the text unchanged when it cannot tell the drawing's size.
std::string sized_svg(const std::string& text, int w, int h) {
    const size_t n = text.size();
    size_t pos = 0;
    for (;;) {
        pos = text.find('<', pos);
        if (pos == std::string::npos) return text;
        if (text.compare(pos, 4, "<!--") == 0)
            pos = text.find("-->", pos);
        else if (text.compare(pos, 2, "<?") == 0)
            pos = text.find("?>", pos);
        else if (text.compare(pos, 2, "<!") == 0)
            pos = text.find('>', pos);
        else
            break;
        if (pos == std::string::npos) return text;
    }
    if (text.compare(pos, 4, "<svg") != 0 || pos + 4 >= n ||
        !(is_space(text[pos + 4]) || text[pos + 4] == '>'))
        return text;
    std::string kept, width, height;
    bool has_viewbox = false, has_aspect = false;
    size_t i = pos + 4;
    for (;;) {
        while (i < n && is_space(text[i])) ++i;
        if (i >= n) return text;
        if (text[i] == '>' || text.compare(i, 2, "/>") == 0) break;
        const size_t name_start = i;
        while (i < n && text[i] != '=' && !is_space(text[i]) && text[i] != '>') ++i;
        const std::string name = text.substr(name_start, i - name_start);
        while (i < n && is_space(text[i])) ++i;
        if (i >= n || text[i] != '=') return text;
        ++i;
        while (i < n && is_space(text[i])) ++i;
        if (i >= n || (text[i] != '"' && text[i] != '\'')) return text;
        const size_t close = text.find(text[i], i + 1);
        if (close == std::string::npos) return text;
        const std::string value = text.substr(i + 1, close - i - 1);
        i = close + 1;
        if (name == "width")
            width = value;
        else if (name == "height")
            height = value;
        else {
            has_viewbox |= name == "viewBox";
            has_aspect |= name == "preserveAspectRatio";
            kept += " " + text.substr(name_start, i - name_start);
        }
    }
    if (!has_viewbox) {
        double vw = std::strtod(width.c_str(), nullptr), vh = std::strtod(height.c_str(), nullptr);
        if (!(vw > 0 && vh > 0)) return text;
        kept += " viewBox=\"0 0 " + width.substr(0, width.find_first_not_of("0123456789.eE+-")) + " " +
                height.substr(0, height.find_first_not_of("0123456789.eE+-")) + "\"";
    }
    if (!has_aspect) kept += " preserveAspectRatio=\"none\"";
    kept += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    return text.substr(0, pos) + "<svg" + kept + text.substr(i);
}

namespace {

// The surface in 32-bit ARGB at exactly w x h (stretched when the file's own size differs). Frees `s`.
SDL_Surface* fit_surface(SDL_Surface* s, int w, int h) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb || (argb->w == w && argb->h == h)) return argb;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(argb, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(argb);
    return out;
}

// Rasterises an SVG (at w x h) or loads another image format; w <= 0 keeps the file's own size.
// The bytes already read.
SDL_Surface* rasterise_bytes(const std::string& path, std::string bytes, int w, int h, std::string& why) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    SDL_Surface* s = nullptr;
    if (ext == ".svg" && w > 0) {
        // SDL_image leaks the empty drawing it parses from text without an <svg> element: not handed over.
        if (bytes.find("<svg") == std::string::npos) {
            why = "no <svg> element in the file";
            return nullptr;
        }
        bytes = sized_svg(bytes, w, h);
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
            s = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
        }
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) {
        why = IMG_GetError();
        return nullptr;
    }
    if (w <= 0) {
        w = s->w;
        h = s->h;
    }
    if (!(s = fit_surface(s, w, h))) why = SDL_GetError();
    return s;
}

// A kept strip's name: its drawing's bytes (FNV-1a) and the size it is rasterised at.
std::string raster_key(const std::string& bytes, int w, int h) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.zpx", static_cast<unsigned long long>(hash), w, h);
    return name;
}

// A kept strip: "CHZ1", its width and height, then its ARGB rows compressed with zstd.
constexpr char raster_magic[4] = {'C', 'H', 'Z', '1'};

SDL_Surface* read_kept(const fs::path& file) {
    std::string data;
    if (!read_picture_bytes(file.string(), data) || data.size() < 12 ||
        std::memcmp(data.data(), raster_magic, 4) != 0)
        return nullptr;
    std::uint32_t w = 0, h = 0;
    std::memcpy(&w, data.data() + 4, 4);
    std::memcpy(&h, data.data() + 8, 4);
    if (w == 0 || h == 0 || w > 65536 || h > 65536 || std::uint64_t(w) * h > (std::uint64_t(1) << 28))
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const size_t want = size_t(w) * h * 4;
    if (s->pitch != int(w) * 4 ||
        ZSTD_decompress(s->pixels, want, data.data() + 12, data.size() - 12) != want) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

SDL_Surface* rasterise_picture(const std::string& path, int w, int h, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return nullptr;
    }
    return rasterise_bytes(path, std::move(bytes), w, h, why);
}

void set_raster_dir(const fs::path& dir) { raster_folder() = dir; }
const fs::path& raster_dir() { return raster_folder(); }

SDL_Surface* load_picture(const std::string& path, int w, int h, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return nullptr;
    }
    if (!raster_folder().empty())
        if (SDL_Surface* s = read_kept(raster_folder() / raster_key(bytes, w, h))) {
            if (w <= 0 || (s->w == w && s->h == h)) return s;
            SDL_FreeSurface(s);
        }
    return rasterise_bytes(path, std::move(bytes), w, h, why);
}

bool keep_rasterised(const fs::path& dir, const std::string& path, int w, int h, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return false;
    }
    const fs::path file = dir / raster_key(bytes, w, h);
    SDL_Surface* s = rasterise_bytes(path, std::move(bytes), w, h, why);
    if (!s) return false;
    std::string out(12 + ZSTD_compressBound(size_t(s->w) * s->h * 4), '\0');
    std::memcpy(out.data(), raster_magic, 4);
    const std::uint32_t sw = std::uint32_t(s->w), sh = std::uint32_t(s->h);
    std::memcpy(out.data() + 4, &sw, 4);
    std::memcpy(out.data() + 8, &sh, 4);
    std::string rows(size_t(s->w) * s->h * 4, '\0');
    for (int y = 0; y < s->h; ++y)
        std::memcpy(rows.data() + size_t(y) * s->w * 4,
                    static_cast<const char*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
    SDL_FreeSurface(s);
    const size_t n = ZSTD_compress(out.data() + 12, out.size() - 12, rows.data(), rows.size(), 3);
    if (ZSTD_isError(n)) {
        why = ZSTD_getErrorName(n);
        return false;
    }
    out.resize(12 + n);
    const fs::path part = file.string() + ".part";
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f.write(out.data(), std::streamsize(out.size()));
        if (!f) {
            why = "cannot write " + part.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace cinder
