#include "platform/canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/images.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/value.hpp"

#ifndef CINDER_ASSET_DIR
#define CINDER_ASSET_DIR "assets"
#endif

namespace cinder {

namespace {

namespace fs = std::filesystem;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// Menus redraw the same strings every frame; this many rendered lines stay cached.
constexpr size_t text_cache_size = 384;
// A placeholder larger than this on a side is drawn stretched from one of this size.
constexpr int placeholder_max_side = 1024;
// Room left around a new window for its title bar and borders; window sizes step by 16 x 9.
constexpr int window_frame_w = 16, window_frame_h = 64;
constexpr int window_min_w = 480;
// On a software renderer a scaled, turned or mirrored copy drawn again in the next frame is drawn once into a
// texture of its own and from then on copied unscaled: SDL would otherwise scale and turn it into fresh
// surfaces at every call. A copy seen only once (a particle growing and turning each step) goes SDL's way, so
// that it does not push out the ones that repeat. Turns are kept to the nearest whole degree; the kept copies
// stay within this many bytes, the least recently drawn going first.
constexpr size_t transformed_cache_bytes = size_t(48) << 20;
// A copy whose exact turn and size were not drawn in the last frame (a particle that grows and turns each
// step) is drawn from a kept copy at a stepped turn and size, so that the many such copies share a few kept
// ones: turns in steps of this many degrees, sizes in steps of about this fraction of the size.
constexpr int transient_turn_step = 4;
constexpr double transient_size_step = 1.0 / 24;
// A texel of alpha a drawn at alpha m changes no pixel when a * m < 255 / 2: it moves a channel by less than
// half a step, so the blend rounds back to what was there. Strips up to this many texels keep what shows of
// them at a few least alphas, so faint copies (glows) are cut to what can change a pixel.
constexpr int faint_strip_most = 64 * 64 * 4;

// ---- Fonts
// -------------------------------------------------------------------------------------------------

struct FontRole {
    const char* file;
    int size;
};
// Condensed bold faces for the loud roles read as stencilled and hard-edged; the plain sans keeps small text
// clear.
constexpr FontRole font_roles[] = {
    {"DejaVuSans.ttf", 18},                 // fontsmall
    {"DejaVuSansCondensed.ttf", 22},        // fontlist
    {"DejaVuSansCondensed-Bold.ttf", 26},   // fontbutton
    {"DejaVuSansCondensed-Bold.ttf", 20},   // fontname
    {"DejaVuSansCondensed-Bold.ttf", 34},   // fonttitle
    {"DejaVuSerifCondensed-Bold.ttf", 96},  // fontlogo
};
constexpr int font_count = static_cast<int>(std::size(font_roles));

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

// ---- Drawing state
// -----------------------------------------------------------------------------------------

struct DrawState {
    unsigned color = 0;
    double alpha = 1;
    Font font = Font::fontsmall;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
};
DrawState& state() {
    static DrawState s;
    return s;
}

Uint8 alpha_byte(double a) {
    if (!(a > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(a, 1.0) * 255));
}
SDL_Color bgr_color(unsigned bgr, double alpha) {
    return {static_cast<Uint8>(bgr & 255), static_cast<Uint8>((bgr >> 8) & 255),
            static_cast<Uint8>((bgr >> 16) & 255), alpha_byte(alpha)};
}

int wrap_frame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    double f = std::fmod(std::floor(frame), frames);
    if (f < 0) f += frames;
    return static_cast<int>(f);
}

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Splits at "\n" and "\r\n"; a lone "\r" ending a line is dropped, so text typed out up to a line break's
// first half shows no glyph and no jump.
void split_lines(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        size_t end = i;
        if (end > start && text[end - 1] == '\r') --end;
        out.push_back(text.substr(start, end - start));
        start = i + 1;
    }
}

// ---- Images
// ------------------------------------------------------------------------------------------------

// Magenta with a black border and a black cross: unmistakably not art.
SDL_Surface* placeholder_surface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const int t = std::max(1, std::min(w, h) / 16);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            const bool border = x < t || y < t || x >= w - t || y >= h - t;
            const double d1 = std::fabs(x * double(h) - y * double(w)) / std::hypot(w, h);
            const double d2 = std::fabs((w - 1 - x) * double(h) - y * double(w)) / std::hypot(w, h);
            row[x] = border || d1 < t * 0.75 || d2 < t * 0.75 ? 0xFF000000u : 0xFFFF00FFu;
        }
    }
    return s;
}

// On a software renderer textures are made streaming (in 32-bit ARGB), so that their pixels can be read in
// place for the canvas's own blending; elsewhere SDL picks the texture's kind.
SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s, bool software) {
    SDL_Texture* t = nullptr;
    SDL_Surface* argb = nullptr;
    if (software && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (software && s) {
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    } else if (s) {
        t = SDL_CreateTextureFromSurface(r, s);
    }
    SDL_FreeSurface(argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// Blends w x h straight-alpha ARGB pixels onto a 32-bit RGB target with a tint and alpha, in the integer
// steps SDL's own software blender takes for a tinted copy, so the result is the same to the bit; source
// pixels left clear are skipped, opaque untinted ones copied.
void blend_tinted(const Uint32* src, int src_stride, Uint32* dst, int dst_stride, int w, int h,
                  SDL_Color mod) {
    const Uint32 mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    const bool plain_colour = mr == 255 && mg == 255 && mb == 255;
    for (int y = 0; y < h; ++y, src += src_stride, dst += dst_stride) {
        for (int x = 0; x < w; ++x) {
            const Uint32 s = src[x];
            const Uint32 a = (s >> 24) * ma / 255;
            if (a == 0) continue;
            if (a == 255 && plain_colour) {
                dst[x] = s & 0xFFFFFF;
                continue;
            }
            Uint32 r = ((s >> 16) & 255) * mr / 255, g = ((s >> 8) & 255) * mg / 255,
                   b = (s & 255) * mb / 255;
            const Uint32 d = dst[x];
            if (a < 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            const Uint32 keep = 255 - a;
            r += keep * ((d >> 16) & 255) / 255;
            g += keep * ((d >> 8) & 255) / 255;
            b += keep * (d & 255) / 255;
            dst[x] = r << 16 | g << 8 | b;
        }
    }
}

// What shows of each frame of a strip (see shown_parts), in the frame's own coordinates.
struct ShownParts {
    std::vector<SDL_Rect> parts;  // within the frame
    std::vector<int> first;       // frame f's parts are parts[first[f]] .. parts[first[f + 1] - 1]
    std::vector<SDL_Rect> boxes;  // each frame's one box round all its parts (empty for a clear frame)
};

// The parts of each frame of a 32-bit ARGB strip that hold what shows of it, within the frame's stored part
// (`cells`: the part's place in the surface and in the frame, see Picture): together they take in every
// stored texel within two of one not wholly clear, so a filtered copy of the parts reads at their edges the
// texels a copy of the whole stored part would, and they never overlap. A small frame has one part, its box;
// a larger one is cut on a grid and each grid row keeps its runs of cells that show, when that spares a fifth
// of the box. A frame wholly clear has none. A turned copy takes the frame's one box: turned parts would not
// meet edge to edge to the last bit.
ShownParts shown_parts(const SDL_Surface* s, const std::vector<Cell>& cells, int cell_w, int cell_h,
                       Uint32 least_alpha = 1) {
    ShownParts out;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || cells.empty() || cell_w <= 0 || cell_h <= 0)
        return out;
    for (const Cell& k : cells)
        if (k.w < 0 || k.h < 0 || k.x < 0 || k.y < 0 || k.x + k.w > s->w || k.y + k.h > s->h ||
            k.place_x < 0 || k.place_y < 0 || k.place_x + k.w > cell_w || k.place_y + k.h > cell_h)
            return out;
    constexpr int reach = 2, grid_cell = 16, grid_most = 8, parts_most = 16;
    const int gx = std::clamp(cell_w / grid_cell, 1, grid_most),
              gy = std::clamp(cell_h / grid_cell, 1, grid_most);
    std::vector<Uint8> across(size_t(cell_w) * cell_h), near(size_t(cell_w) * cell_h);
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
        void add(int x, int y) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        bool empty() const { return x1 < 0; }
        SDL_Rect rect() const { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }
    };
    for (const Cell& k : cells) {
        out.first.push_back(int(out.parts.size()));
        out.boxes.push_back({0, 0, 0, 0});
        const auto texel = [&](int x, int y) {  // a stored texel, by its place in the frame
            const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(k.y + y - k.place_y) * s->pitch;
            return reinterpret_cast<const Uint32*>(row)[k.x + x - k.place_x];
        };
        // Stored texels within `reach` of one not wholly clear: along the rows, then down the columns. Only
        // the stored part is read: the rest of the frame is clear.
        std::fill(near.begin(), near.end(), Uint8(0));
        const int x_end = k.place_x + k.w, y_end = k.place_y + k.h;
        for (int y = k.place_y; y < y_end; ++y) {
            int last = -(1 << 20);
            for (int x = k.place_x; x < x_end + reach; ++x) {
                if (x < x_end && texel(x, y) >> 24 >= least_alpha) last = x;
                const int at = x - reach;
                if (at >= k.place_x) across[size_t(y) * cell_w + at] = x - last <= 2 * reach;
            }
        }
        Box whole;
        for (int x = k.place_x; x < x_end; ++x) {
            int last = -(1 << 20);
            for (int y = k.place_y; y < y_end + reach; ++y) {
                if (y < y_end && across[size_t(y) * cell_w + x]) last = y;
                const int at = y - reach;
                if (at < k.place_y) continue;
                const bool is_near = y - last <= 2 * reach;
                near[size_t(at) * cell_w + x] = is_near;
                if (is_near) whole.add(x, at);
            }
        }
        if (whole.empty()) continue;
        std::vector<SDL_Rect> cut;
        long cut_area = 0;
        for (int j = 0; j < gy && gx * gy > 1; ++j) {
            const int ry0 = j * cell_h / gy, ry1 = (j + 1) * cell_h / gy;
            Box run;
            for (int i = 0; i <= gx; ++i) {
                Box b;
                if (i < gx)
                    for (int y = ry0; y < ry1; ++y)
                        for (int x = i * cell_w / gx; x < (i + 1) * cell_w / gx; ++x)
                            if (near[size_t(y) * cell_w + x]) b.add(x, y);
                if (!b.empty()) {
                    run.add(b.x0, b.y0);
                    run.add(b.x1, b.y1);
                } else if (!run.empty()) {
                    cut.push_back(run.rect());
                    cut_area += long(cut.back().w) * cut.back().h;
                    run = Box{};
                }
            }
        }
        const SDL_Rect box = whole.rect();
        out.boxes.back() = box;
        if (!cut.empty() && int(cut.size()) <= parts_most && cut_area * 5 <= long(box.w) * box.h * 4)
            out.parts.insert(out.parts.end(), cut.begin(), cut.end());
        else
            out.parts.push_back(box);
    }
    out.first.push_back(int(out.parts.size()));
    return out;
}

// A picture and, for a strip, what shows of its frames: made together on whichever thread reads it.
struct Prepared {
    Picture picture;
    ShownParts shown;
    std::vector<ShownParts> faint;  // see SpriteTexture
};

Prepared prepare(const std::string& file, int w, int h, int frames, std::string& why) {
    Prepared p{read_picture(file, w, h, frames, why), {}, {}};
    const SDL_Surface* s = p.picture.surface;
    if (!s || frames <= 0 || w <= 0 || w % frames != 0) return p;
    const int fw = w / frames;
    std::vector<Cell> cells = p.picture.cells;
    if (cells.empty())  // a strip in its own layout: each frame stored whole
        for (int f = 0; f < frames; ++f) cells.push_back({f * fw, 0, fw, h, 0, 0});
    p.shown = shown_parts(s, cells, fw, h);
    if (w * h <= faint_strip_most)
        for (Uint32 least = 2; least <= 128; least *= 2)
            p.faint.push_back(shown_parts(s, cells, fw, h, least));
    return p;
}

// Pictures read or rasterised into surfaces on worker threads ahead of their first drawing; the game thread
// makes the textures from them when it first draws them. A picture asked for before its worker has started on
// it is made by the asking thread itself, one a worker is making is waited for, so what a frame draws never
// depends on the workers' timing. Made pictures not yet taken stay within a bound; the workers wait while it
// is reached.
class Preparer {
public:
    ~Preparer() { stop(); }

    // Queues the picture under `key` (once; a key queued or made already is left as it is). True when queued.
    bool add(const std::string& key, const std::string& file, int w, int h, int frames) {
        std::lock_guard lock(mutex_);
        if (jobs_.count(key)) return false;
        Job& job = jobs_[key];
        job.file = file;
        job.w = w;
        job.h = h;
        job.frames = frames;
        queue_.push_back(key);
        if (threads_.empty()) start();
        work_.notify_one();
        return true;
    }
    bool has(const std::string& key) {
        std::lock_guard lock(mutex_);
        return jobs_.count(key) != 0;
    }

    // The picture, made here when no worker has it; without a surface, and with `why`, when it cannot be
    // read.
    Prepared take(const std::string& key, const std::string& file, int w, int h, int frames,
                  std::string& why) {
        std::unique_lock lock(mutex_);
        auto it = jobs_.find(key);
        if (it != jobs_.end() && it->second.running) {
            done_.wait(lock, [&] { return !jobs_.at(key).running; });
            it = jobs_.find(key);
        }
        if (it != jobs_.end() && it->second.made && it->second.file == file && it->second.w == w &&
            it->second.h == h && it->second.frames == frames) {
            Prepared p = hand_over(it->second);
            why = it->second.why;
            forget(it);
            return p;
        }
        if (it != jobs_.end()) forget(it);
        lock.unlock();
        return prepare(file, w, h, frames, why);
    }

    // Drops the queued and made pictures whose keys `keep` does not hold (one being made is left).
    template <class Keep>
    void keep_only(Keep&& keep) {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();)
            it = it->second.running || keep(it->first) ? std::next(it) : forget(it);
    }

    // Drops every queued and made picture, waiting for those being made.
    void clear() {
        std::unique_lock lock(mutex_);
        queue_.clear();
        done_.wait(lock, [&] {
            for (auto& [key, job] : jobs_)
                if (job.running) return false;
            return true;
        });
        for (auto it = jobs_.begin(); it != jobs_.end();) it = forget(it);
    }

    void stop() {
        clear();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        stopping_ = false;
    }

private:
    struct Job {
        std::string file;
        int w = 0, h = 0, frames = 0;
        bool running = false, made = false;
        Prepared picture;
        std::string why;
    };
    // Made surfaces waiting to be taken stay within this many bytes (one larger picture is still made): what
    // a room names but does not draw soon would otherwise stay decoded, and a larger store made no entry
    // faster.
    static constexpr size_t made_bytes_bound = size_t(2) << 20;

    // A made job's picture, no longer counted against the bound.
    Prepared hand_over(Job& job) {
        Prepared p = std::move(job.picture);
        made_bytes_ -= p.picture.bytes();
        job.picture = Prepared{};
        space_.notify_all();
        return p;
    }

    std::unordered_map<std::string, Job>::iterator forget(std::unordered_map<std::string, Job>::iterator it) {
        hand_over(it->second).picture.free();
        auto q = std::find(queue_.begin(), queue_.end(), it->first);
        if (q != queue_.end()) queue_.erase(q);
        return jobs_.erase(it);
    }

    void start() {
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned k = 0; k < n; ++k) threads_.emplace_back([this] { run(); });
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            space_.wait(lock, [&] { return stopping_ || made_bytes_ < made_bytes_bound; });
            if (stopping_) return;
            if (queue_.empty()) continue;
            const std::string key = queue_.front();
            queue_.pop_front();
            Job& job = jobs_.at(key);
            job.running = true;
            const std::string file = job.file;
            const int w = job.w, h = job.h, frames = job.frames;
            lock.unlock();
            std::string why;
            Prepared p = prepare(file, w, h, frames, why);
            lock.lock();
            Job& now = jobs_.at(key);  // only a waiting taker or clear() touches a running job
            now.running = false;
            now.made = true;
            made_bytes_ += p.picture.bytes();
            now.picture = std::move(p);
            now.why = why;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, done_, space_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;
    std::vector<std::thread> threads_;
    size_t made_bytes_ = 0;
    bool stopping_ = false;
};

struct SpriteTexture {
    SDL_Texture* tex = nullptr;
    const Sprite* sprite = nullptr;  // the manifest entry it was built from
    std::string file;
    int width = 0, height = 0, frames = 0;
    bool placeholder = false;  // one cell, shared
    bool uniform = false;  // every pixel of the strip the same colour and alpha: drawn as a filled rectangle
    SDL_Color colour{};
    std::vector<Cell> cells;  // a packed strip: each frame's part in the texture (see Picture)
    ShownParts shown;         // what shows of each frame (see shown_parts)
    // For a small strip, what shows of it drawn faint: faint[k] holds the texels of alpha 2^(k+1) and more.
    std::vector<ShownParts> faint;
};

// Pixels a copy of `dst` fills on a target of `area`, turned `angle` degrees clockwise about `pivot`: the
// turned rectangle's share of its bounding box within the target.
double filled_area(const SDL_FRect& dst, double angle, SDL_FPoint pivot, const SDL_Rect& area) {
    double x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0) {
        const double a = angle * pi / 180, ca = std::cos(a), sa = std::sin(a);
        double lx = 1e18, ly = 1e18, hx = -1e18, hy = -1e18;
        for (double cx : {x0, x1})
            for (double cy : {y0, y1}) {
                const double x = pivot.x + (cx - pivot.x) * ca - (cy - pivot.y) * sa;
                const double y = pivot.y + (cx - pivot.x) * sa + (cy - pivot.y) * ca;
                lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
            }
        x0 = lx, y0 = ly, x1 = hx, y1 = hy;
    }
    const double box = (x1 - x0) * (y1 - y0);
    const double w = std::min(x1, double(area.x + area.w)) - std::max(x0, double(area.x));
    const double h = std::min(y1, double(area.y + area.h)) - std::max(y0, double(area.y));
    if (!(w > 0 && h > 0 && box > 0)) return 0;
    return double(dst.w) * dst.h * (w * h / box);
}

struct ImageTexture {
    SDL_Texture* tex = nullptr;
    int width = 0, height = 0;
    bool placeholder = false;
};

struct TextLine {
    Font font;
    std::string text;
    int width = 0;  // measured advance
    SDL_Texture* tex = nullptr;
    int tex_w = 0, tex_h = 0;
    bool rendered = false;
};

// One drawing call as the target received it. A window's frame is kept as a list of these, so that a modal
// dialog can draw the game still under itself without the frame being drawn into a texture every time.
enum class CallKind : Uint8 { clear, copy, fill, outline, line, lines, geometry };
struct Call {
    CallKind kind;
    SDL_Color color;  // the clear or shape colour, or a copy's tint and alpha
    int flip = 0;
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};  // copies and rectangles; a line's ends as x, y, w, h
    double angle = 0;
    SDL_FPoint center{};
    int first = 0, count = 0, first_index = 0,
        index_count = 0;  // in the frame's point, vertex and index lists
};

// A scaled, turned or mirrored copy as drawn: the source cell, the drawn size in whole pixels, the turn in
// whole degrees clockwise and the mirroring.
struct TransformKey {
    SDL_Texture* tex;
    int sx, sy, sw, sh, w, h, degrees, flip;
    bool operator==(const TransformKey&) const = default;
};
struct TransformKeyHash {
    size_t operator()(const TransformKey& k) const {
        size_t h = std::hash<const void*>{}(k.tex);
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.degrees, k.flip})
            h = h * 1000003u ^ std::hash<int>{}(v);
        return h;
    }
};
// The copy drawn into a box that holds it whole however it is turned, its centre at the box's centre.
struct Transformed {
    TransformKey key;
    SDL_Texture* tex = nullptr;
    int box_w = 0, box_h = 0;
    size_t bytes = 0;
    SDL_Rect shown{};  // the part of the box holding pixels not wholly clear
};

}  // namespace

// ---- Canvas
// ------------------------------------------------------------------------------------------------

struct Canvas::Impl {
    SDL_Renderer* renderer = nullptr;
    bool owned = false;  // the renderer (and the off-screen surface) are ours
    SDL_Surface* surface = nullptr;
    bool keeps_frame = false;  // a window: the frame's calls are recorded
    std::vector<Call> calls;
    std::vector<SDL_FPoint> points;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Texture*>
        retired;  // textures the recorded frame may still use; freed when a new frame starts
    SDL_Texture* frozen = nullptr;  // the still frame under a dialog
    double view_x = 0, view_y = 0;
    StringMap<SpriteTexture> sprite_textures;
    StringMap<ImageTexture> images;
    std::unordered_map<uint64_t, SDL_Texture*> placeholders;
    std::list<TextLine> text_lru;  // most recent first
    bool software = false;         // SDL's software renderer: transformed copies are kept
    bool keep_transformed = true;
    std::list<Transformed> transformed_lru;  // most recently drawn first
    std::unordered_map<TransformKey, std::list<Transformed>::iterator, TransformKeyHash> transformed_index;
    size_t transformed_bytes = 0;
    // The transforms asked for in this frame and the last one: a second sighting keeps a copy.
    std::unordered_set<TransformKey, TransformKeyHash> seen_now, seen_before;
    std::unordered_map<std::string_view, std::list<TextLine>::iterator> text_index[font_count];
    std::vector<Uint32> scratch;  // one row of a copy the canvas turns itself
    Preparer preparer;
    bool trim = true;  // copies are cut to the part of their frame that is not clear
    // Opaque pictures of their own (see Canvas::make_layer), by id; the one being drawn into, and what to
    // put back when it is done.
    std::unordered_map<int, SDL_Texture*> layers;
    int next_layer = 1;
    bool in_layer = false;
    SDL_Texture* layer_previous = nullptr;
    SDL_Rect layer_previous_clip{};
    bool layer_previous_clipped = false;
    double layer_view_x = 0, layer_view_y = 0;
    double filled = 0;  // pixels filled since the last clear

    void free_textures() {
        preparer.clear();
        for (auto& [name, t] : sprite_textures)
            if (!t.placeholder && t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [path, t] : images)
            if (!t.placeholder && t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [key, t] : placeholders)
            if (t) SDL_DestroyTexture(t);
        forget_transformed(nullptr);
        for (auto& [id, t] : layers) retire(t);
        layers.clear();
        sprite_textures.clear();
        images.clear();
        placeholders.clear();
        for (auto& line : text_lru) {
            if (line.tex) SDL_DestroyTexture(line.tex);
            line.tex = nullptr;
            line.rendered = false;
        }
        forget_frame();
        if (frozen) SDL_DestroyTexture(frozen);
        frozen = nullptr;
    }

    bool recording() const { return keeps_frame && !frozen && !in_layer; }

    void forget_frame() {
        calls.clear();
        points.clear();
        vertices.clear();
        indices.clear();
        for (SDL_Texture* t : retired) {
            forget_transformed(t);
            SDL_DestroyTexture(t);
        }
        retired.clear();
    }

    // A texture leaving a cache is kept while the recorded frame may draw it again.
    void retire(SDL_Texture* t) {
        if (!t) return;
        if (keeps_frame) {
            retired.push_back(t);
        } else {
            forget_transformed(t);
            SDL_DestroyTexture(t);
        }
    }

    // Drops the kept copies made from `source` (all of them for null): a texture freed later may reuse its
    // address.
    void forget_transformed(SDL_Texture* source) {
        for (auto it = transformed_lru.begin(); it != transformed_lru.end();) {
            if (source && it->key.tex != source) {
                ++it;
                continue;
            }
            transformed_index.erase(it->key);
            transformed_bytes -= it->bytes;
            SDL_DestroyTexture(it->tex);
            it = transformed_lru.erase(it);
        }
        if (!source) {
            seen_now.clear();
            seen_before.clear();
        }
    }

    // The part of the off-screen surface that drawing may touch: all of it, or the renderer's clip rectangle
    // within it when one is set (SDL's own drawing keeps to it, so the canvas's must too).
    SDL_Rect drawable() const {
        SDL_Rect whole{0, 0, surface->w, surface->h};
        if (!SDL_RenderIsClipEnabled(renderer)) return whole;
        SDL_Rect clip{}, both{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&whole, &clip, &both);
        return both;
    }

    // A tinted unscaled copy onto the canvas's own off-screen surface, blended by the canvas (SDL's blender
    // takes a slow path per pixel for a tinted copy); false when it goes SDL's way.
    bool blend_direct(SDL_Texture* tex, const SDL_Rect& src, int x, int y, SDL_Color mod) {
        if (!surface || !software || SDL_GetRenderTarget(renderer)) return false;
        if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255)
            return false;  // SDL's own fast path
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(tex, &mode) != 0 ||
            mode != SDL_BLENDMODE_BLEND)
            return false;
        // As SDL clips: the cell to the texture, then the destination to the target, moving the other with
        // it.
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
        if (w <= 0 || h <= 0) return true;
        SDL_RenderFlush(renderer);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                           size_t(sy) * pitch + size_t(sx) * 4);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                             size_t(y) * surface->pitch + size_t(x) * 4);
        blend_tinted(from, pitch / 4, to, surface->pitch / 4, w, h, mod);
        SDL_UnlockTexture(tex);
        return true;
    }

    // A turned copy seen once, drawn by the canvas itself onto its own off-screen surface
    // in one pass (SDL would turn it into a fresh surface and then blend that): each target pixel samples the
    // cell between its four nearest texels, clear outside the cell; false when it goes SDL's way.
    bool turn_direct(const Call& c, const SDL_Rect& r) {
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
                const double x = px + (cx - px) * ca - (cy - py) * sa,
                             y = py + (cx - px) * sa + (cy - py) * ca;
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
        // Target pixel centre -> place in the rectangle -> place in the cell, in texels.
        const double kx = double(sw) / r.w, ky = double(sh) / r.h;
        const bool flip_x = c.flip & SDL_FLIP_HORIZONTAL, flip_y = c.flip & SDL_FLIP_VERTICAL;
        std::vector<Uint32>& row = scratch;
        row.resize(size_t(x1 - x0));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double vx = x + 0.5 - px, vy = y + 0.5 - py;
                double u = (vx * ca + vy * sa + px - r.x) * kx, v = (-vx * sa + vy * ca + py - r.y) * ky;
                if (flip_x) u = sw - u;
                if (flip_y) v = sh - v;
                u -= 0.5, v -= 0.5;
                if (u <= -1 || v <= -1 || u >= sw || v >= sh) {
                    row[x - x0] = 0;
                    continue;
                }
                const int iu = int(std::floor(u)), iv = int(std::floor(v));
                const int fu = int((u - iu) * 256), fv = int((v - iv) * 256);
                const Uint32 p00 = texel(iu, iv), p10 = texel(iu + 1, iv), p01 = texel(iu, iv + 1),
                             p11 = texel(iu + 1, iv + 1);
                Uint32 out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int top = int(p00 >> shift & 255) * (256 - fu) + int(p10 >> shift & 255) * fu;
                    const int bottom = int(p01 >> shift & 255) * (256 - fu) + int(p11 >> shift & 255) * fu;
                    out |= Uint32((top * (256 - fv) + bottom * fv) >> 16) << shift;
                }
                row[x - x0] = out;
            }
            auto* to =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch) +
                x0;
            blend_tinted(row.data(), 0, to, 0, x1 - x0, 1, c.color);
        }
        SDL_UnlockTexture(c.tex);
        return true;
    }

    // A kept copy drawn into a target texture, moved into a streaming one that the canvas can blend from.
    SDL_Texture* streaming_copy(SDL_Texture* drawn, int w, int h) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            if (t) SDL_DestroyTexture(t);
            return drawn;
        }
        const bool read =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
        if (!read) {
            SDL_DestroyTexture(t);
            return drawn;
        }
        SDL_DestroyTexture(drawn);
        return t;
    }

    // The kept copy for a scaled, turned or mirrored copy, drawn now when it is not kept yet; null when it
    // cannot be made.
    const Transformed* transformed(const Call& c, const TransformKey& key, bool keep_first) {
        if (auto it = transformed_index.find(key); it != transformed_index.end()) {
            transformed_lru.splice(transformed_lru.begin(), transformed_lru, it->second);
            return &*it->second;
        }
        const bool seen = seen_now.count(key) || seen_before.count(key);
        seen_now.insert(key);
        if (!seen && !keep_first) return nullptr;
        const double a = key.degrees * pi / 180;
        const double ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
        int box_w = int(std::ceil(key.w * ca + key.h * sa)) + 2;
        int box_h = int(std::ceil(key.w * sa + key.h * ca)) + 2;
        box_w += (box_w - key.w) & 1;  // the rectangle sits whole pixels in from each side, centred
        box_h += (box_h - key.h) & 1;
        Transformed t{
            key,
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box_w, box_h),
            box_w, box_h, size_t(box_w) * box_h * 4};
        if (!t.tex) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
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
        const SDL_Rect dst{(box_w - key.w) / 2, (box_h - key.h) / 2, key.w, key.h};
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
        transformed_bytes += t.bytes;
        transformed_lru.push_front(t);
        transformed_index.emplace(key, transformed_lru.begin());
        while (transformed_bytes > transformed_cache_bytes && transformed_lru.size() > 1) {
            Transformed& old = transformed_lru.back();
            transformed_index.erase(old.key);
            transformed_bytes -= old.bytes;
            retire_kept(old.tex);
            transformed_lru.pop_back();
        }
        return &transformed_lru.front();
    }

    // The part of a streaming texture that is not clear (all of it when its pixels cannot be read).
    static SDL_Rect shown_part(SDL_Texture* tex, int w, int h) {
        SDL_Rect part{0, 0, w, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return part;
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
            const ShownParts shown = shown_parts(s, {Cell{0, 0, w, h, 0, 0}}, w, h);
            part = {0, 0, 0, 0};
            for (const SDL_Rect& p : shown.parts) SDL_UnionRect(&part, &p, &part);
            SDL_FreeSurface(s);
        }
        SDL_UnlockTexture(tex);
        return part;
    }

    // The pixels a call may touch: the render target's, or the logical area, cut to the clip rectangle.
    SDL_Rect target_area() const {
        int w = 0, h = 0;
        if (SDL_Texture* t = SDL_GetRenderTarget(renderer))
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        else
            SDL_RenderGetLogicalSize(renderer, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Rect whole{0, 0, w, h};
        if (!SDL_RenderIsClipEnabled(renderer)) return whole;
        SDL_Rect clip{}, both{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&whole, &clip, &both);
        return both;
    }

    // A kept copy leaving the cache: a recorded frame may still draw it.
    void retire_kept(SDL_Texture* t) {
        if (keeps_frame)
            retired.push_back(t);
        else
            SDL_DestroyTexture(t);
    }

    // A scaled, turned or mirrored copy through its kept copy, unscaled; false when it goes the plain way.
    bool run_transformed(const Call& c) {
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
            key.degrees =
                (degrees + transient_turn_step / 2) / transient_turn_step * transient_turn_step % 360;
            key.w = stepped_size(r.w);
            key.h = stepped_size(r.h);
            t = transformed(c, key, false);
            if (!t) return turn_direct(c, r);
        }
        if (!t) return false;
        // The rectangle's centre, turned about the copy's centre point, is the box's centre.
        const double a = degrees * pi / 180;
        const double px = r.x + int(c.center.x), py = r.y + int(c.center.y);
        const double mx = r.x + r.w / 2.0 - px, my = r.y + r.h / 2.0 - py;
        const double cx = px + mx * std::cos(a) - my * std::sin(a),
                     cy = py + mx * std::sin(a) + my * std::cos(a);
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

    static int stepped_size(int size) {
        const int step = std::max(1, int(std::lround(size * transient_size_step)));
        return std::max(1, int(std::lround(double(size) / step)) * step);
    }

    // ---- Issuing calls: each is recorded (on a window) and run.

    // A window scaled to fit with bars beside or above the logical area.
    bool bars_shown() const {
        int lw = 0, lh = 0, ow = 0, oh = 0;
        float sx = 1, sy = 1;
        SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        SDL_RenderGetScale(renderer, &sx, &sy);
        return lw > 0 && !SDL_GetRenderTarget(renderer) &&
               SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 &&
               (std::lround(lw * sx) < ow || std::lround(lh * sy) < oh);
    }

    // A window's clear leaves the letterbox bars black: the colour fills only the interface area.
    void run(const Call& c) {
        SDL_Renderer* r = renderer;
        switch (c.kind) {
            case CallKind::clear: {
                seen_before.swap(seen_now);
                seen_now.clear();
                const SDL_Rect area = target_area();
                filled = double(area.w) * area.h;
                if (c.count == 1) {  // covered: only the letterbox bars need clearing
                    filled = 0;
                    if (bars_shown()) {
                        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                        SDL_RenderClear(r);
                    }
                    break;
                }
                int lw = 0, lh = 0;
                SDL_RenderGetLogicalSize(r, &lw, &lh);
                const bool bars = bars_shown();
                SDL_SetRenderDrawColor(r, bars ? 0 : c.color.r, bars ? 0 : c.color.g, bars ? 0 : c.color.b,
                                       255);
                SDL_RenderClear(r);
                if (bars) {
                    const SDL_Rect all{0, 0, lw, lh};
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, 255);
                    SDL_RenderFillRect(r, &all);
                }
                break;
            }
            case CallKind::copy:
                if (run_transformed(c)) break;
                filled +=
                    filled_area(c.dst, c.angle, {c.dst.x + c.center.x, c.dst.y + c.center.y}, target_area());
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE && int(c.dst.w) == c.src.w &&
                    int(c.dst.h) == c.src.h &&
                    blend_direct(c.tex, c.src, int(c.dst.x), int(c.dst.y), c.color))
                    break;
                SDL_SetTextureColorMod(c.tex, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.tex, c.color.a);
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(r, c.tex, &c.src, &c.dst);
                else
                    SDL_RenderCopyExF(r, c.tex, &c.src, &c.dst, c.angle, &c.center,
                                      static_cast<SDL_RendererFlip>(c.flip));
                break;
            case CallKind::geometry:
                for (int k = 0; k + 2 < (c.index_count ? c.index_count : c.count); k += 3) {
                    const auto at = [&](int n) {
                        return vertices[size_t(c.first + (c.index_count
                                                              ? indices[size_t(c.first_index + k + n)]
                                                              : k + n))]
                            .position;
                    };
                    const SDL_FPoint a = at(0), b = at(1), d = at(2);
                    filled += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
                }
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r, nullptr, vertices.data() + c.first, c.count,
                                   c.index_count ? indices.data() + c.first_index : nullptr, c.index_count);
                break;
            default:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                if (c.kind == CallKind::fill)
                    filled += filled_area(c.dst, 0, {}, target_area());
                else if (c.kind == CallKind::outline)
                    filled += 2 * (c.dst.w + c.dst.h);
                else if (c.kind == CallKind::line)
                    filled += std::hypot(c.dst.w - c.dst.x, c.dst.h - c.dst.y);
                else
                    for (int k = 1; k < c.count; ++k)
                        filled +=
                            std::hypot(points[size_t(c.first + k)].x - points[size_t(c.first + k - 1)].x,
                                       points[size_t(c.first + k)].y - points[size_t(c.first + k - 1)].y);
                if (c.kind == CallKind::fill)
                    SDL_RenderFillRectF(r, &c.dst);
                else if (c.kind == CallKind::outline)
                    SDL_RenderDrawRectF(r, &c.dst);
                else if (c.kind == CallKind::line)
                    SDL_RenderDrawLineF(r, c.dst.x, c.dst.y, c.dst.w, c.dst.h);
                else
                    SDL_RenderDrawLinesF(r, points.data() + c.first, c.count);
                break;
        }
    }

    void issue(const Call& c) {
        if (c.kind == CallKind::clear && recording()) forget_frame();
        if (recording()) calls.push_back(c);
        run(c);
    }

    // Points and vertices go in the frame's lists first, then the call names them there.
    void issue_lines(const SDL_FPoint* p, int n, SDL_Color color) {
        const size_t at = points.size();
        points.insert(points.end(), p, p + n);
        Call c{CallKind::lines, color};
        c.first = int(at);
        c.count = n;
        run(c);
        if (recording())
            calls.push_back(c);
        else
            points.resize(at);
    }

    void issue_geometry(const SDL_Vertex* v, int n, const int* idx, int ni) {
        const size_t at = vertices.size(), iat = indices.size();
        vertices.insert(vertices.end(), v, v + n);
        if (idx) indices.insert(indices.end(), idx, idx + ni);
        Call c{CallKind::geometry, {}};
        c.first = int(at);
        c.count = n;
        c.first_index = int(iat);
        c.index_count = idx ? ni : 0;
        run(c);
        if (recording()) {
            calls.push_back(c);
        } else {
            vertices.resize(at);
            indices.resize(iat);
        }
    }

    void release() {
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

    SDL_Texture* placeholder(int w, int h) {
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

    const SpriteTexture& sprite_texture(const Sprite& s) {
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

    static std::string sprite_key(std::string_view name) { return "s:" + std::string(name); }
    static std::string image_key(std::string_view path) { return "i:" + std::string(path); }

    // The sprite's texture made from its strip (a placeholder when there is none); frees the surface.
    const SpriteTexture& adopt_sprite(const Sprite& s, Prepared p, std::string why) {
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
            log_once("sprite-file:" + s.name, "sprites: cannot draw \"" + s.name + "\" from " + s.file +
                                                  ": " + why + "; drawn as a placeholder");
        if (!t.tex) {
            t.tex = placeholder(s.width, s.height);
            t.placeholder = true;
        }
        return sprite_textures.emplace(s.name, std::move(t)).first->second;
    }

    const ImageTexture& image(std::string_view path) {
        if (auto it = images.find(path); it != images.end()) return it->second;
        std::string why;
        Prepared p = preparer.take(image_key(path), std::string(path), 0, 0, 0, why);
        return adopt_image(path, p.picture.surface, why);
    }

    // The image's texture made from its pixels (a placeholder when there are none); frees the surface.
    const ImageTexture& adopt_image(std::string_view path, SDL_Surface* surf, std::string why) {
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

    // The measured (and, with `render`, rendered) line, most recently used first.
    TextLine* text_line(Font role, TTF_Font* font, std::string_view line, bool render) {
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
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                e.tex = make_texture(renderer, s, software);
                e.tex_w = s->w;
                e.tex_h = s->h;
                SDL_FreeSurface(s);
            }
            if (!e.tex) log_once("text:render", std::string("text: cannot render a line: ") + SDL_GetError());
        }
        return &e;
    }
};

Canvas::Impl& canvas_impl(Canvas& c) { return *c.impl_; }

Canvas::Canvas() : impl_(std::make_unique<Impl>()) {}

// A renderer we do not own may already be gone at exit, so only our own target is freed here.
Canvas::~Canvas() { impl_->release(); }

namespace {
bool is_software(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::string_view(info.name) == "software";
}
}  // namespace

void Canvas::attach(SDL_Renderer* renderer) {
    detach();
    impl_->renderer = renderer;
    impl_->keeps_frame = renderer != nullptr;
    impl_->software = cinder::is_software(renderer);
}

namespace {
// SDL's OpenGL renderer draws all the game draws, to the same pixels, without its GLSL programs; left out,
// a software GL driver never starts its GLSL compiler, which holds several MiB for the whole run. A player's
// own SDL_RENDER_OPENGL_SHADERS stays in force, as the default priority yields to the environment.
void prefer_fixed_function_gl() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
}
}  // namespace

bool Canvas::attach_window(SDL_Window* window, int logical_w, int logical_h) {
    detach();
    prefer_fixed_function_gl();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return false;
    SDL_RenderSetLogicalSize(r, logical_w, logical_h);
    impl_->renderer = r;
    impl_->owned = true;
    impl_->keeps_frame = true;
    impl_->software = cinder::is_software(r);
    return true;
}

SDL_Renderer* Canvas::renderer() const { return impl_->renderer; }

void Canvas::present() {
    if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

void Canvas::replay_frame() {
    Impl& c = *impl_;
    if (!c.renderer) return;
    for (const Call& call : c.calls) c.run(call);
}

bool Canvas::freeze_frame() {
    Impl& c = *impl_;
    if (!c.renderer) return false;
    if (c.frozen) return true;
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(c.renderer, &w, &h);
    if (w <= 0 && SDL_GetRendererOutputSize(c.renderer, &w, &h) != 0) return false;
    c.frozen = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!c.frozen || SDL_SetRenderTarget(c.renderer, c.frozen) != 0) {
        debug_log(std::string("canvas: cannot keep the frame under a dialog: ") + SDL_GetError());
        if (c.frozen) SDL_DestroyTexture(c.frozen);
        c.frozen = nullptr;
        return false;
    }
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    replay_frame();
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
    SDL_RenderClear(c.renderer);
    SDL_SetTextureBlendMode(c.frozen, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(c.renderer, c.frozen, nullptr, &all);
}

void Canvas::release_frozen_frame() {
    Impl& c = *impl_;
    if (c.frozen) SDL_DestroyTexture(c.frozen);
    c.frozen = nullptr;
}

void Canvas::detach() {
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
    if (!on) impl_->forget_transformed(nullptr);
}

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
    clear(0);
    return true;
}

void Canvas::clear(unsigned bgr, bool covered) {
    if (!impl_->renderer) return;
    Call c{CallKind::clear, bgr_color(bgr, 1)};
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
    return c.next_layer++;
}

bool Canvas::has_layer(int layer) const { return impl_->layers.count(layer) != 0; }

void Canvas::free_layer(int layer) {
    Impl& c = *impl_;
    if (auto it = c.layers.find(layer); it != c.layers.end()) {
        c.retire(it->second);
        c.layers.erase(it);
    }
}

bool Canvas::begin_layer(int layer, int x, int y, int w, int h, unsigned bgr, double view_x, double view_y) {
    Impl& c = *impl_;
    const auto it = c.layers.find(layer);
    if (c.in_layer || it == c.layers.end()) return false;
    c.layer_previous = SDL_GetRenderTarget(c.renderer);
    c.layer_previous_clipped = SDL_RenderIsClipEnabled(c.renderer);
    SDL_RenderGetClipRect(c.renderer, &c.layer_previous_clip);
    if (SDL_SetRenderTarget(c.renderer, it->second) != 0) return false;
    const SDL_Rect part{x, y, w, h};
    SDL_RenderSetClipRect(c.renderer, &part);
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
    const SDL_Color colour = bgr_color(bgr, 1);
    SDL_SetRenderDrawColor(c.renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderFillRect(c.renderer, &part);
    c.in_layer = true;
    c.layer_view_x = c.view_x;
    c.layer_view_y = c.view_y;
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
    SDL_RenderSetClipRect(c.renderer, c.layer_previous_clipped ? &c.layer_previous_clip : nullptr);
    c.view_x = c.layer_view_x;
    c.view_y = c.layer_view_y;
}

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
    // Read the whole output, letterbox included, not just the scaled logical area.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok) debug_log("canvas: cannot save " + path.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

WindowSize window_size_for(int usable_w, int usable_h) {
    const int w = std::min(usable_w - window_frame_w, (usable_h - window_frame_h) * 16 / 9) / 16 * 16;
    const int fit = std::max(w, window_min_w);
    return {fit, fit / 16 * 9};
}

bool Canvas::make_sprite_texture(const Sprite& s) {
    Impl& c = *impl_;
    if (!c.renderer || s.missing) return false;
    const auto it = c.sprite_textures.find(s.name);
    if (it != c.sprite_textures.end()) {
        const SpriteTexture& t = it->second;
        if (t.file == s.file && t.width == s.width && t.height == s.height && t.frames == s.frames)
            return false;
        if (!t.placeholder) c.retire(t.tex);
        c.sprite_textures.erase(it);
    }
    return c.preparer.add(Impl::sprite_key(s.name), s.file, s.frames * s.width, s.height, s.frames);
}

bool Canvas::make_image_texture(std::string_view image_path) {
    Impl& c = *impl_;
    if (!c.renderer || c.images.find(image_path) != c.images.end()) return false;
    return c.preparer.add(Impl::image_key(image_path), std::string(image_path), 0, 0, 0);
}

size_t Canvas::keep_only_textures(const std::unordered_set<std::string>& sprite_names,
                                  const std::unordered_set<std::string>& image_paths) {
    Impl& c = *impl_;
    c.preparer.keep_only([&](const std::string& key) {
        const std::string rest = key.substr(2);
        return key[0] == 's' ? sprite_names.count(rest) != 0 : image_paths.count(rest) != 0;
    });
    size_t freed = 0;
    // Drops the textures of `made` whose names `kept` does not hold.
    auto drop_others = [&](auto& made, const std::unordered_set<std::string>& kept) {
        for (auto it = made.begin(); it != made.end();) {
            if (kept.count(it->first)) {
                ++it;
                continue;
            }
            if (!it->second.placeholder) c.retire(it->second.tex), ++freed;
            it = made.erase(it);
        }
    };
    drop_others(c.sprite_textures, sprite_names);
    drop_others(c.images, image_paths);
    return freed;
}

Canvas& canvas() {
    static Canvas c;
    return c;
}

// ---- Draw calls
// --------------------------------------------------------------------------------------------

namespace {

Canvas::Impl& target() { return canvas_impl(canvas()); }

// Copies with a tint and an alpha, turned counterclockwise about `center` (relative to dst).
void copy(Canvas::Impl& c, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
          SDL_FPoint center, int flip, unsigned blend, double alpha) {
    Call call{CallKind::copy, bgr_color(blend, alpha), flip, tex, src, dst, -wrap_degrees(angle), center};
    if (call.angle == 0) call.angle = 0;  // no negative zero: an unturned copy takes the plain path
    c.issue(call);
}

// An unturned sprite of one colour is that colour, tinted, over its rectangle: a fill costs far less than a
// scaled copy.
void fill_uniform(Canvas::Impl& c, const SpriteTexture& t, const SDL_FRect& dst, unsigned blend,
                  double alpha) {
    const SDL_Color tint = bgr_color(blend, alpha);
    const SDL_Color fill{Uint8(t.colour.r * tint.r / 255), Uint8(t.colour.g * tint.g / 255),
                         Uint8(t.colour.b * tint.b / 255), Uint8(t.colour.a * tint.a / 255)};
    if (fill.a == 0) return;
    c.issue(Call{CallKind::fill, fill, 0, nullptr, {}, dst});
}

// A frame as drawn: its part of the texture, where that part sits in the frame, and the frame's number
// (-1 for a placeholder).
struct Piece {
    SDL_Rect src;
    int x = 0, y = 0;
    int frame = -1;
};

Piece piece(const SpriteTexture& t, const Sprite& s, double frame) {
    if (t.placeholder) {
        int w = 0, h = 0;
        SDL_QueryTexture(t.tex, nullptr, nullptr, &w, &h);
        return {{0, 0, w, h}};
    }
    const int f = wrap_frame(frame, s.frames);
    if (size_t(f) < t.cells.size()) {
        const Cell& k = t.cells[f];
        return {{k.x, k.y, k.w, k.h}, k.place_x, k.place_y, f};
    }
    return {{f * s.width, 0, s.width, s.height}, 0, 0, f};
}

// The drawing of a frame into the box `dst` (the whole frame, scaled by kx, ky, mirrored by `flip`) turned
// about `centre` (from the box's corner): each part of the frame that shows (see shown_parts) from its place
// in the texture into its own place in the box, or the frame's stored part whole when the copy is not cut.
// Unscaled on a software target, the parts land on the whole pixels the whole frame would have put them on;
// there only copies at the frame's own size, unturned and unmirrored, are cut: the others are drawn through
// kept copies, which are cut themselves.
void copy_piece(Canvas::Impl& c, const SpriteTexture& t, const Piece& p, SDL_FRect dst, double kx, double ky,
                double angle, SDL_FPoint centre, int flip, unsigned blend, double alpha) {
    if (p.src.w <= 0 || p.src.h <= 0) return;
    const bool turned = wrap_degrees(angle) != 0;
    const bool plain = flip == 0 && !turned && kx == 1 && ky == 1;
    if (!c.trim || p.frame < 0 || p.frame + 1 >= int(t.shown.first.size()) || (c.software && !plain)) {
        if (!t.cells.empty()) {
            const double left = flip & SDL_FLIP_HORIZONTAL ? t.width - p.x - p.src.w : p.x;
            const double top = flip & SDL_FLIP_VERTICAL ? t.height - p.y - p.src.h : p.y;
            const bool whole = c.software && kx == 1 && ky == 1;
            dst = {float((whole ? std::trunc(dst.x) : dst.x) + left * kx),
                   float((whole ? std::trunc(dst.y) : dst.y) + top * ky), float(p.src.w * kx),
                   float(p.src.h * ky)};
            centre = {float(centre.x - left * kx), float(centre.y - top * ky)};
        }
        return copy(c, t.tex, p.src, dst, angle, centre, flip, blend, alpha);
    }
    const float x = c.software ? std::trunc(dst.x) : dst.x, y = c.software ? std::trunc(dst.y) : dst.y;
    const ShownParts* shown = &t.shown;
    const int m = alpha_byte(alpha);
    for (size_t k = 0; k < t.faint.size() && ((Uint32(2) << k) - 1) * m * 2 < 255; ++k) shown = &t.faint[k];
    const size_t f = size_t(p.frame);
    const SDL_Rect* parts = turned ? &shown->boxes[f] : shown->parts.data() + shown->first[f];
    const int count = turned ? (parts->w > 0) : shown->first[f + 1] - shown->first[f];
    for (int k = 0; k < count; ++k) {
        const SDL_Rect& part = parts[k];  // in the frame; within its stored part
        const int left = flip & SDL_FLIP_HORIZONTAL ? t.width - part.x - part.w : part.x;
        const int top = flip & SDL_FLIP_VERTICAL ? t.height - part.y - part.h : part.y;
        // Each edge placed from the copy's corner alone, so that parts meeting at an edge share it exactly.
        const float x0 = x + float(left * kx), x1 = x + float((left + part.w) * kx);
        const float y0 = y + float(top * ky), y1 = y + float((top + part.h) * ky);
        copy(c, t.tex, {p.src.x - p.x + part.x, p.src.y - p.y + part.y, part.w, part.h},
             {x0, y0, x1 - x0, y1 - y0}, angle, {centre.x - (x0 - x), centre.y - (y0 - y)}, flip, blend,
             alpha);
    }
}

void sprite_ext(const Sprite& s, double frame, double x, double y, double xs, double ys, double angle,
                unsigned blend, double alpha) {
    Canvas::Impl& c = target();
    if (!c.renderer || alpha_byte(alpha) == 0 || xs == 0 || ys == 0 || !finite({x, y, xs, ys, angle})) return;
    const SpriteTexture& t = c.sprite_texture(s);
    if (!t.tex) return;
    const double ax = std::fabs(xs), ay = std::fabs(ys);
    // Mirroring flips the cell inside its box, so the origin sits at the mirrored place in the box.
    const double ox = (xs < 0 ? s.width - s.origin_x : s.origin_x) * ax;
    const double oy = (ys < 0 ? s.height - s.origin_y : s.origin_y) * ay;
    const SDL_FRect dst{float(x - c.view_x - ox), float(y - c.view_y - oy), float(s.width * ax),
                        float(s.height * ay)};
    // A sprite wholly outside the interface area, however it is turned about its origin, is not drawn.
    const double reach = std::hypot(s.width * ax, s.height * ay);
    if (x - c.view_x + reach < 0 || x - c.view_x - reach > interface_width || y - c.view_y + reach < 0 ||
        y - c.view_y - reach > interface_height)
        return;
    if (t.uniform && wrap_degrees(angle) == 0) return fill_uniform(c, t, dst, blend, alpha);
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    copy_piece(c, t, piece(t, s, frame), dst, ax, ay, angle, {float(ox), float(oy)}, flip, blend, alpha);
}

void sprite_stretched(const Sprite& s, double frame, double x, double y, double w, double h, unsigned blend,
                      double alpha) {
    Canvas::Impl& c = target();
    if (!c.renderer || alpha_byte(alpha) == 0 || w == 0 || h == 0 || !finite({x, y, w, h})) return;
    const SpriteTexture& t = c.sprite_texture(s);
    if (!t.tex) return;
    const SDL_FRect dst{float(x - c.view_x + std::min(w, 0.0)), float(y - c.view_y + std::min(h, 0.0)),
                        float(std::fabs(w)), float(std::fabs(h))};
    if (t.uniform) return fill_uniform(c, t, dst, blend, alpha);
    const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    copy_piece(c, t, piece(t, s, frame), dst, std::fabs(w) / s.width, std::fabs(h) / s.height, 0, {0, 0},
               flip, blend, alpha);
}

// The colour for shapes; false when nothing would show.
bool shape_colour(Canvas::Impl& c) { return c.renderer && bgr_color(state().color, state().alpha).a != 0; }
SDL_Color shape_rgba() { return bgr_color(state().color, state().alpha); }

SDL_Vertex vertex(const Canvas::Impl& c, double x, double y) {
    return {{float(x - c.view_x), float(y - c.view_y)}, bgr_color(state().color, state().alpha), {0, 0}};
}

void triangle(Canvas::Impl& c, Vec2 a, Vec2 b, Vec2 d) {
    const SDL_Vertex v[3] = {vertex(c, a.x, a.y), vertex(c, b.x, b.y), vertex(c, d.x, d.y)};
    c.issue_geometry(v, 3, nullptr, 0);
}

void text_impl(double x, double y, std::string_view text, double xs, double ys, double angle,
               bool transformed) {
    Canvas::Impl& c = target();
    const DrawState& st = state();
    if (!c.renderer || alpha_byte(st.alpha) == 0 || !finite({x, y, xs, ys, angle}) || xs == 0 || ys == 0)
        return;
    TTF_Font* font = font_for(st.font);
    if (!font) return;
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    const double skip = TTF_FontLineSkip(font);
    const double block = skip * lines.size();
    const double top = st.valign == VAlign::top ? 0 : st.valign == VAlign::middle ? -block / 2 : -block;
    const double ax = std::fabs(xs), ay = std::fabs(ys);
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    const double px = x - c.view_x, py = y - c.view_y;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const TextLine* line = c.text_line(st.font, font, lines[i], true);
        if (!line->tex) continue;
        const double lx = st.halign == HAlign::left     ? 0
                          : st.halign == HAlign::center ? -line->width / 2.0
                                                        : -line->width;
        const double ly = top + skip * i;
        const SDL_Rect src{0, 0, line->tex_w, line->tex_h};
        if (!transformed) {
            // Whole pixels keep untransformed text crisp.
            const SDL_FRect dst{float(std::floor(px + lx + 0.5)), float(std::floor(py + ly + 0.5)),
                                float(line->tex_w), float(line->tex_h)};
            copy(c, line->tex, src, dst, 0, {0, 0}, 0, st.color, st.alpha);
            continue;
        }
        const double left = std::min(lx * xs, (lx + line->tex_w) * xs);
        const double up = std::min(ly * ys, (ly + line->tex_h) * ys);
        const SDL_FRect dst{float(px + left), float(py + up), float(line->tex_w * ax),
                            float(line->tex_h * ay)};
        copy(c, line->tex, src, dst, angle, {float(-left), float(-up)}, flip, st.color, st.alpha);
    }
}

}  // namespace

void draw_sprite(std::string_view name, double frame, double x, double y) {
    draw_sprite(sprites().get(name), frame, x, y);
}
void draw_sprite(const Sprite& s, double frame, double x, double y) {
    sprite_ext(s, frame, x, y, 1, 1, 0, 16777215, state().alpha);
}

void draw_sprite_ext(std::string_view name, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha) {
    sprite_ext(sprites().get(name), frame, x, y, xscale, yscale, angle, blend, alpha);
}
void draw_sprite_ext(const Sprite& s, double frame, double x, double y, double xscale, double yscale,
                     double angle, unsigned blend, double alpha) {
    sprite_ext(s, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void draw_sprite_stretched(std::string_view name, double frame, double x, double y, double w, double h) {
    sprite_stretched(sprites().get(name), frame, x, y, w, h, 16777215, state().alpha);
}
void draw_sprite_stretched(const Sprite& s, double frame, double x, double y, double w, double h) {
    sprite_stretched(s, frame, x, y, w, h, 16777215, state().alpha);
}
void draw_sprite_stretched_ext(std::string_view name, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha) {
    sprite_stretched(sprites().get(name), frame, x, y, w, h, blend, alpha);
}
void draw_sprite_stretched_ext(const Sprite& s, double frame, double x, double y, double w, double h,
                               unsigned blend, double alpha) {
    sprite_stretched(s, frame, x, y, w, h, blend, alpha);
}

void draw_image_part(std::string_view image_path, double sx, double sy, double sw, double sh, double dx,
                     double dy) {
    Canvas::Impl& c = target();
    if (!c.renderer || !finite({sx, sy, sw, sh, dx, dy})) return;
    const ImageTexture& t = c.image(image_path);
    SDL_Rect src{int(std::floor(sx)), int(std::floor(sy)), int(std::floor(sw)), int(std::floor(sh))};
    SDL_FRect dst{float(dx - c.view_x), float(dy - c.view_y), float(src.w), float(src.h)};
    if (t.placeholder) {
        src = {0, 0, t.width, t.height};
    } else {
        // Clip the part to the image, moving the destination with it rather than stretching.
        const SDL_Rect whole{0, 0, t.width, t.height};
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&src, &whole, &clipped)) return;
        dst = {dst.x + float(clipped.x - src.x), dst.y + float(clipped.y - src.y), float(clipped.w),
               float(clipped.h)};
        src = clipped;
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    copy(c, t.tex, src, dst, 0, {0, 0}, 0, 16777215, 1);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    Canvas::Impl& c = target();
    if (!finite({x1, y1, x2, y2}) || !shape_colour(c)) return;
    const SDL_FRect r{float(std::min(x1, x2) - c.view_x), float(std::min(y1, y2) - c.view_y),
                      float(std::fabs(x2 - x1)), float(std::fabs(y2 - y1))};
    c.issue(Call{outline ? CallKind::outline : CallKind::fill, shape_rgba(), 0, nullptr, {}, r});
}

void draw_line(double x1, double y1, double x2, double y2) {
    Canvas::Impl& c = target();
    if (!finite({x1, y1, x2, y2}) || !shape_colour(c)) return;
    c.issue(Call{CallKind::line,
                 shape_rgba(),
                 0,
                 nullptr,
                 {},
                 {float(x1 - c.view_x), float(y1 - c.view_y), float(x2 - c.view_x), float(y2 - c.view_y)}});
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    Canvas::Impl& c = target();
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (!finite({x1, y1, x2, y2, width}) || len == 0 || !(width > 0) || !shape_colour(c)) return;
    const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    const SDL_Vertex v[4] = {vertex(c, x1 + nx, y1 + ny), vertex(c, x2 + nx, y2 + ny),
                             vertex(c, x2 - nx, y2 - ny), vertex(c, x1 - nx, y1 - ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    c.issue_geometry(v, 4, idx, 6);
}

void draw_circle(double x, double y, double r, bool outline) {
    Canvas::Impl& c = target();
    if (!finite({x, y, r}) || !(r > 0) || !shape_colour(c)) return;
    const int n = std::clamp(static_cast<int>(std::ceil(2 * pi * r / 4)), 12, 256);
    if (outline) {
        std::vector<SDL_FPoint> pts(n + 1);
        for (int i = 0; i <= n; ++i)
            pts[i] = {float(x - c.view_x + r * std::cos(2 * pi * i / n)),
                      float(y - c.view_y + r * std::sin(2 * pi * i / n))};
        c.issue_lines(pts.data(), n + 1, shape_rgba());
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(n + 1);
    idx.reserve(3 * n);
    v.push_back(vertex(c, x, y));
    for (int i = 0; i < n; ++i) {
        v.push_back(vertex(c, x + r * std::cos(2 * pi * i / n), y + r * std::sin(2 * pi * i / n)));
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    c.issue_geometry(v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void draw_arrow(double x1, double y1, double x2, double y2, double head_size) {
    Canvas::Impl& c = target();
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (!finite({x1, y1, x2, y2, head_size}) || len == 0 || !shape_colour(c)) return;
    draw_line(x1, y1, x2, y2);
    if (!(head_size > 0)) return;
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    const double bx = x2 - ux * head_size, by = y2 - uy * head_size, half = head_size / 2;
    triangle(c, {x2, y2}, {bx - uy * half, by + ux * half}, {bx + uy * half, by - ux * half});
}

void draw_clear(unsigned bgr) { canvas().clear(bgr); }

void draw_text(double x, double y, std::string_view text) { text_impl(x, y, text, 1, 1, 0, false); }

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle) {
    text_impl(x, y, text, xscale, yscale, angle, true);
}

double string_width(std::string_view text) {
    TTF_Font* font = font_for(state().font);
    if (!font) return 0;
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    int widest = 0;
    for (std::string_view line : lines)
        if (!line.empty())
            widest = std::max(widest, target().text_line(state().font, font, line, false)->width);
    return widest;
}

double string_height(std::string_view text) {
    TTF_Font* font = font_for(state().font);
    if (!font) return 0;
    static std::vector<std::string_view> lines;
    split_lines(text, lines);
    return double(TTF_FontLineSkip(font)) * lines.size();
}

void draw_set_color(unsigned bgr) { state().color = bgr & 0xFFFFFFu; }
unsigned draw_get_color() { return state().color; }
void draw_set_alpha(double alpha) { state().alpha = alpha; }
double draw_get_alpha() { return state().alpha; }
void draw_set_font(Font font) { state().font = font; }
Font draw_get_font() { return state().font; }
void draw_set_halign(HAlign align) { state().halign = align; }
HAlign draw_get_halign() { return state().halign; }
void draw_set_valign(VAlign align) { state().valign = align; }
VAlign draw_get_valign() { return state().valign; }

namespace {
unsigned channel(double v) {
    return std::isfinite(v) ? static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 255.0))) : 0;
}
}  // namespace

unsigned make_color_rgb(double r, double g, double b) {
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

unsigned make_color_hsv(double h, double s, double v) {
    if (!finite({h, s, v})) return 0;
    const double hue = wrap_degrees(h / 255.0 * 360.0) / 60.0;
    const double sat = std::clamp(s / 255.0, 0.0, 1.0), val = std::clamp(v / 255.0, 0.0, 1.0);
    const double chroma = val * sat, m = val - chroma;
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (whole<int>(hue) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    return make_color_rgb((r + m) * 255, (g + m) * 255, (b + m) * 255);
}

}  // namespace cinder
