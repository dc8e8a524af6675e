// Pictures for the canvas: placeholders, textures from surfaces, what shows of a strip's frames, and the
// worker threads that read pictures ahead of their first drawing.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/images.hpp"
#include "platform/internal/canvas_impl.hpp"

namespace cinder {

namespace canvas_detail {

// A texel of alpha a drawn at alpha m changes no pixel when a * m < 255 / 2: it moves a channel by less than
// half a step, so the blend rounds back to what was there. Strips up to this many texels keep what shows of
// them at a few least alphas, so faint copies (glows) are cut to what can change a pixel.
constexpr int faint_strip_most = 64 * 64 * 4;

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

namespace {
// Alpha-blended and filtered, as every picture the game draws.
SDL_Texture* blended_filtered(SDL_Texture* t) {
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}
}  // namespace

// An empty 32-bit ARGB texture of w x h for a picture: streaming on a software renderer, so that its pixels
// can be read in place for the canvas's own blending, static elsewhere.
SDL_Texture* argb_texture(SDL_Renderer* r, int w, int h, bool software) {
    return blended_filtered(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h));
}

// On a software renderer textures are made streaming (in 32-bit ARGB), see argb_texture; elsewhere SDL picks
// the texture's kind.
SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s, bool software) {
    SDL_Texture* t = nullptr;
    SDL_Surface* argb = nullptr;
    if (software && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (software && s) {
        t = argb_texture(r, s->w, s->h, true);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    } else if (s) {
        t = blended_filtered(SDL_CreateTextureFromSurface(r, s));
    }
    SDL_FreeSurface(argb);
    return t;
}

// The parts of each frame of a 32-bit ARGB strip that hold what shows of it, within the frame's stored part
// (`cells`: the part's place in the surface and in the frame, see Picture): together they take in every
// stored texel within two of one not wholly clear, so a filtered copy of the parts reads at their edges the
// texels a copy of the whole stored part would, and they never overlap. A small frame has one part, its box;
// a larger one is cut on a grid and each grid row keeps its runs of cells that show, when that spares a fifth
// of the box. A frame wholly clear has none. A turned copy takes the frame's one box: turned parts would not
// meet edge to edge to the last bit.
ShownParts shown_parts(const SDL_Surface* s, const std::vector<Cell>& cells, int cell_w, int cell_h,
                       Uint32 least_alpha) {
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

// Queues the picture under `key` (once; a key queued or made already is left as it is). True when queued.
bool Preparer::add(const std::string& key, const std::string& file, int w, int h, int frames, bool ahead) {
    std::lock_guard lock(mutex_);
    if (auto it = jobs_.find(key); it != jobs_.end()) {
        if (ahead && !it->second.ahead) {
            it->second.ahead = true;
            space_.notify_all();
        }
        return false;
    }
    Job& job = jobs_[key];
    job.order = next_order_++;
    job.file = file;
    job.w = w;
    job.h = h;
    job.frames = frames;
    job.ahead = ahead;
    queue_.push_back(key);
    if (threads_.empty()) start();
    work_.notify_one();
    space_.notify_all();
    return true;
}

bool Preparer::has(const std::string& key) {
    std::lock_guard lock(mutex_);
    return jobs_.count(key) != 0;
}

// The picture, made here when no worker has it; without a surface, and with `why`, when it cannot be
// read.
Prepared Preparer::take(const std::string& key, const std::string& file, int w, int h, int frames,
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

bool Preparer::take_made(std::string& key, std::string& file, int& w, int& h, int& frames, Prepared& out,
                         std::string& why, bool any) {
    std::lock_guard lock(mutex_);
    // The one asked for first: a room's pictures go up in the order it needs them.
    auto first = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
        if (it->second.made && (any || it->second.ahead) &&
            (first == jobs_.end() || it->second.order < first->second.order))
            first = it;
    if (first == jobs_.end()) return false;
    key = first->first;
    file = first->second.file;
    w = first->second.w, h = first->second.h, frames = first->second.frames;
    why = first->second.why;
    out = hand_over(first->second);
    forget(first);
    return true;
}

bool Preparer::wait_made() {
    std::unique_lock lock(mutex_);
    const auto any_made = [&] {
        for (auto& [key, job] : jobs_)
            if (job.made) return true;
        return false;
    };
    done_.wait(lock, [&] { return jobs_.empty() || any_made(); });
    return !jobs_.empty();
}

// Drops every queued and made picture, waiting for those being made.
void Preparer::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    done_.wait(lock, [&] {
        for (auto& [key, job] : jobs_)
            if (job.running) return false;
        return true;
    });
    for (auto it = jobs_.begin(); it != jobs_.end();) it = forget(it);
}

void Preparer::stop() {
    clear();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    space_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    stopping_ = false;
}

// A made job's picture, no longer counted against the bound.
Prepared Preparer::hand_over(Job& job) {
    Prepared p = std::move(job.picture);
    made_bytes_ -= p.picture.bytes();
    job.picture = Prepared{};
    space_.notify_all();
    return p;
}

std::unordered_map<std::string, Preparer::Job>::iterator Preparer::forget(
    std::unordered_map<std::string, Job>::iterator it) {
    hand_over(it->second).picture.free();
    auto q = std::find(queue_.begin(), queue_.end(), it->first);
    if (q != queue_.end()) queue_.erase(q);
    return jobs_.erase(it);
}

void Preparer::start() {
    const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    for (unsigned k = 0; k < n; ++k) threads_.emplace_back([this] { run(); });
}

// The next job to make: the first queued while made pictures are within the bound; past it, the first for a
// room ahead, as those are taken off a frame at a time and a room's own undrawn pictures must not hold them
// up.
std::deque<std::string>::iterator Preparer::next_job() {
    if (made_bytes_ < made_bytes_bound) return queue_.begin();
    return std::find_if(queue_.begin(), queue_.end(),
                        [&](const std::string& key) { return jobs_.at(key).ahead; });
}

void Preparer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        space_.wait(lock, [&] { return stopping_ || queue_.empty() || next_job() != queue_.end(); });
        if (stopping_) return;
        const auto next = next_job();
        if (next == queue_.end()) continue;
        const std::string key = *next;
        queue_.erase(next);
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

}  // namespace canvas_detail

}  // namespace cinder
