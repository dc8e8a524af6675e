/*
 * Turns picture files into 32-bit ARGB surfaces and keeps finished strips on disk. A file is read
 * whole, an SVG is checked and rewritten to the wanted size, and the decoded surface is fitted to
 * that size. Strips are then tested for a single colour and, failing that, packed.
 * keep_rasterised() stores the result under a name made from the drawing's bytes, size and frame
 * count; read_picture() looks there first and falls back to rasterising when the stored file is
 * absent or does not fit. The two must agree on the key and the file layout.
 */
#include "platform/images.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/svg_check.hpp"

namespace cinder {

namespace {

namespace fs = std::filesystem;

// The one folder setting for the whole process, written by set_raster_dir() and read by
// read_picture(). It is built on first use, so it does not depend on the order in which statics
// are initialised.
fs::path& raster_folder() {
    static fs::path dir;
    return dir;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Replaces whatever `out` held. An empty file still counts as read and gives an empty string.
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
        // Skips comments, processing instructions and declarations ahead of the root element. The
        // comment test must come before the plain "<!" one, which would stop at the first '>'
        // inside a comment.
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
    // The character after "<svg" is checked so that a longer element name starting the same way is
    // not taken for the root.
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
    // Without a viewBox the old size has to supply one, or the drawing's coordinates would lose
    // their scale. For width="120px" height="80px" the numbers are 120 and 80, the units are cut
    // off, and the result is viewBox="0 0 120 80". An absent size parses as 0 and leaves the text
    // alone.
    if (!has_viewbox) {
        double vw = std::strtod(width.c_str(), nullptr), vh = std::strtod(height.c_str(), nullptr);
        if (!(vw > 0 && vh > 0)) return text;
        kept += " viewBox=\"0 0 " + width.substr(0, width.find_first_not_of("0123456789.eE+-")) + " " +
                height.substr(0, height.find_first_not_of("0123456789.eE+-")) + "\"";
    }
    if (!has_aspect) kept += " preserveAspectRatio=\"none\"";
    kept += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    // `i` stands on the '>' or "/>" that ended the attribute loop, so the tag closes just as it
    // did before.
    return text.substr(0, pos) + "<svg" + kept + text.substr(i);
}

namespace {

// The surface in 32-bit ARGB at exactly w x h (stretched when the file's own size differs). Frees `s`.
SDL_Surface* fit_surface(SDL_Surface* s, int w, int h) {
    // The conversion makes a new surface even when the format already matches, so the source can
    // be freed whether or not it worked.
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
    if (ext == ".svg") {
        // The rasteriser draws whatever it parsed of a cut or oversized file (and leaks the empty drawing of
        // text without an <svg> element): only a whole drawing of a sane size is handed over.
        why = svg_fault(bytes);
        if (!why.empty()) return nullptr;
    }
    if (ext == ".svg" && w > 0) {
        // SDL_RWFromConstMem does not copy, so `bytes` must outlive the load. IMG_LoadSVG_RW
        // leaves the stream open and needs the explicit close, while the 1 given to IMG_Load_RW
        // below closes it there.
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

// True, with the colour (ARGB), when every pixel of a 32-bit ARGB surface is the same.
bool uniform_colour(const SDL_Surface* s, std::uint32_t& out) {
    // The comparison includes alpha, so transparent pixels with different colour bits do not count
    // as the same.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return false;
    }
    out = first;
    return true;
}

// Strips packing would shrink by less than this keep their layout.
constexpr double packing_worth = 0.8;

// Finds each frame's box of pixels with nonzero alpha, then copies the boxes side by side. In a 64
// x 64 frame showing x 10 to 19 and y 5 to 24, `kept` is {10, 5, 10, 20} and `ring`, one pixel
// wider on each side but clipped to the frame, is {9, 4, 12, 22}. The frame takes 13 columns: the
// ring and one clear column that separates it from the next.
void pack_strip(Picture& p, int frames, int fw, int fh) {
    SDL_Surface* s = p.surface;
    // A strip that does not divide evenly keeps its layout: 100 pixels for 3 frames gives fw 33,
    // and 99 is not 100.
    if (!s || frames <= 0 || fw <= 0 || fh <= 0 || s->w != frames * fw || s->h != fh) return;
    const auto row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
    };
    std::vector<SDL_Rect> kept(frames, SDL_Rect{0, 0, 0, 0}), ring(frames, SDL_Rect{0, 0, 0, 0});
    int packed_w = 0, packed_h = 0;
    for (int f = 0; f < frames; ++f) {
        int x0 = fw, y0 = fh, x1 = -1, y1 = -1;
        for (int y = 0; y < fh; ++y) {
            const Uint32* r = row(y) + size_t(f) * fw;
            for (int x = 0; x < fw; ++x)
                if (r[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
        }
        if (x1 < 0) continue;  // nothing shows: an empty cell
        kept[f] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        const int rx0 = std::max(0, x0 - 1), ry0 = std::max(0, y0 - 1);
        ring[f] = {rx0, ry0, std::min(fw, x1 + 2) - rx0, std::min(fh, y1 + 2) - ry0};
        packed_w += ring[f].w + 1;
        packed_h = std::max(packed_h, ring[f].h);
    }
    // Compares areas. Four 64 x 64 frames cover 16384 pixels, so the packed strip must stay below
    // 13107.2; four rings of 12 x 22 need 52 x 22 = 1144 and are packed.
    if (double(packed_w) * packed_h >= packing_worth * double(s->w) * s->h) return;
    // If no frame shows anything both sizes are 0, and a 1 x 1 surface stands in. `p` is not
    // touched until this allocation has succeeded.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, packed_w), std::max(1, packed_h), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return;
    std::memset(out->pixels, 0, size_t(out->h) * out->pitch);
    p.cells.assign(frames, Cell{});
    int at = 0;
    for (int f = 0; f < frames; ++f) {
        if (kept[f].w <= 0) continue;
        const SDL_Rect& r = ring[f];
        for (int y = 0; y < r.h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch + size_t(at) * 4,
                        row(r.y + y) + size_t(f) * fw + r.x, size_t(r.w) * 4);
        // The cell describes the visible box, not the ring. The frame traced above, placed first,
        // gets x 1, y 1, size 10 x 20 and place 10, 5.
        p.cells[f] = {at + kept[f].x - r.x, kept[f].y - r.y, kept[f].w, kept[f].h, kept[f].x, kept[f].y};
        at += r.w + 1;
    }
    SDL_FreeSurface(s);
    p.surface = out;
}

// A kept picture's name: its drawing's bytes (FNV-1a), the size it is rasterised at and its frames.
std::string raster_key(const std::string& bytes, int w, int h, int frames) {
    // Size and frame count are in the name because they change the pixels and the packing. The
    // longest name is 56 characters, well within the buffer.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%d.zpx", static_cast<unsigned long long>(hash), w, h,
                  frames);
    return name;
}

// A kept picture: "CHZ2", then as 32-bit numbers the surface's width and height, whether it is of one colour
// and that colour, the number of cells and each cell's six numbers; then its ARGB rows compressed with zstd.
constexpr char raster_magic[4] = {'C', 'H', 'Z', '2'};

// Numbers go out in the machine's own byte order, and get() reads them back the same way.
void put(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
bool get(const std::string& in, size_t& at, std::uint32_t& v) {
    if (in.size() < at + 4) return false;
    std::memcpy(&v, in.data() + at, 4);
    at += 4;
    return true;
}

// Any mismatch returns a Picture with a null surface, which read_picture() takes as a reason to
// rasterise. The header is 24 bytes and each cell adds 24, so with 4 cells the compressed rows
// begin at byte 120.
Picture read_kept(const fs::path& file, int frames) {
    Picture p;
    std::string data;
    if (!read_picture_bytes(file.string(), data) || data.size() < 4 ||
        std::memcmp(data.data(), raster_magic, 4) != 0)
        return p;
    size_t at = 4;
    std::uint32_t w = 0, h = 0, uniform = 0, colour = 0, cells = 0;
    // The area limit of 2^28 pixels means at most 1 GiB of ARGB. The cell count is either 0, for
    // an unpacked picture, or one per frame.
    if (!get(data, at, w) || !get(data, at, h) || !get(data, at, uniform) || !get(data, at, colour) ||
        !get(data, at, cells) || w == 0 || h == 0 || w > 65536 || h > 65536 ||
        std::uint64_t(w) * h > (std::uint64_t(1) << 28) || (cells != 0 && cells != std::uint32_t(frames)))
        return p;
    p.cells.resize(cells);
    for (Cell& c : p.cells) {
        std::uint32_t v[6];
        for (std::uint32_t& x : v)
            if (!get(data, at, x)) return Picture{};
        c = {int(v[0]), int(v[1]), int(v[2]), int(v[3]), int(v[4]), int(v[5])};
        if (c.x < 0 || c.y < 0 || c.w < 0 || c.h < 0 || c.x + c.w > int(w) || c.y + c.h > int(h))
            return Picture{};
    }
    p.uniform = uniform != 0;
    p.colour = colour;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Picture{};
    // Rows are stored without padding, so they can be unpacked straight into the surface only when
    // its pitch is exactly w * 4. A zstd error code also differs from `want` and is caught by the
    // same test.
    const size_t want = size_t(w) * h * 4;
    if (s->pitch != int(w) * 4 ||
        ZSTD_decompress(s->pixels, want, data.data() + at, data.size() - at) != want) {
        SDL_FreeSurface(s);
        return Picture{};
    }
    p.surface = s;
    return p;
}

Picture picture_from(const std::string& path, std::string bytes, int w, int h, int frames, std::string& why) {
    Picture p;
    p.surface = rasterise_bytes(path, std::move(bytes), w, h, why);
    // A one-colour strip is not packed, since `colour` already describes it. With w <= 0 the frame
    // width comes out as 0 or less, and pack_strip() returns at once.
    if (p.surface && frames > 0) {
        p.uniform = uniform_colour(p.surface, p.colour);
        if (!p.uniform) pack_strip(p, frames, w / frames, h);
    }
    return p;
}

}  // namespace

size_t Picture::bytes() const { return surface ? size_t(surface->h) * surface->pitch : 0; }
// Picture has no destructor and copies share the surface, so one holder must call this, once the
// pixels are no longer needed. Calling it again on the same object does nothing.
void Picture::free() {
    SDL_FreeSurface(surface);
    surface = nullptr;
}

SDL_Surface* rasterise_picture(const std::string& path, int w, int h, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return nullptr;
    }
    return rasterise_bytes(path, std::move(bytes), w, h, why);
}

Picture make_picture(const std::string& path, int w, int h, int frames, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return {};
    }
    return picture_from(path, std::move(bytes), w, h, frames, why);
}

void set_raster_dir(const fs::path& dir) { raster_folder() = dir; }
const fs::path& raster_dir() { return raster_folder(); }

Picture read_picture(const std::string& path, int w, int h, int frames, std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return {};
    }
    if (!raster_folder().empty()) {
        Picture p = read_kept(raster_folder() / raster_key(bytes, w, h, frames), frames);
        // A packed surface is smaller than w x h by design, so the size is compared only when
        // there are no cells.
        if (p.surface && (w <= 0 || !p.cells.empty() || (p.surface->w == w && p.surface->h == h))) return p;
        p.free();
    }
    return picture_from(path, std::move(bytes), w, h, frames, why);
}

bool keep_rasterised(const fs::path& dir, const std::string& path, int w, int h, int frames,
                     std::string& why) {
    std::string bytes;
    if (!read_picture_bytes(path, bytes)) {
        why = "cannot read the file";
        return false;
    }
    // The key has to be taken before `bytes` is moved away in the next line.
    const fs::path file = dir / raster_key(bytes, w, h, frames);
    Picture p = picture_from(path, std::move(bytes), w, h, frames, why);
    SDL_Surface* s = p.surface;
    if (!s) return false;
    std::string out(raster_magic, 4);
    put(out, std::uint32_t(s->w));
    put(out, std::uint32_t(s->h));
    put(out, p.uniform);
    put(out, p.colour);
    put(out, std::uint32_t(p.cells.size()));
    for (const Cell& c : p.cells)
        for (int v : {c.x, c.y, c.w, c.h, c.place_x, c.place_y}) put(out, std::uint32_t(v));
    // Copies row by row to drop any pitch padding, giving the tight layout read_kept() expects.
    std::string rows(size_t(s->w) * s->h * 4, '\0');
    for (int y = 0; y < s->h; ++y)
        std::memcpy(rows.data() + size_t(y) * s->w * 4,
                    static_cast<const char*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
    p.free();
    const size_t head = out.size();
    out.resize(head + ZSTD_compressBound(rows.size()));
    const size_t n = ZSTD_compress(out.data() + head, out.size() - head, rows.data(), rows.size(), 3);
    if (ZSTD_isError(n)) {
        why = ZSTD_getErrorName(n);
        return false;
    }
    out.resize(head + n);
    // Written under a temporary name and then renamed, so a run that stops midway leaves a .part
    // file and not a partial one under the key. The inner block closes the stream before the
    // rename.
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
