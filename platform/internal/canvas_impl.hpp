// What the canvas's units share: the font table, the drawing state, the pictures and their worker, the
// recorded calls, the kept copies and the canvas's own state. Private to platform/ (it includes SDL); the
// game draws through platform/canvas.hpp and platform/draw.hpp.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/images.hpp"

namespace cinder {

namespace canvas_detail {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// ---- Fonts (fonts.cpp)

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

TTF_Font* font_for(Font role);
// Opens every role's font (once): a target's first frame then opens none.
void open_fonts();

// ---- Drawing state (draw_state.cpp)

struct DrawState {
    unsigned color = 0;
    double alpha = 1;
    Font font = Font::fontsmall;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
};
DrawState& state();

Uint8 alpha_byte(double a);
SDL_Color bgr_color(unsigned bgr, double alpha);
int wrap_frame(double frame, int frames);
bool finite(std::initializer_list<double> values);
void split_lines(std::string_view text, std::vector<std::string_view>& out);

// ---- Pictures (canvas_images.cpp)

SDL_Surface* placeholder_surface(int w, int h);
SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s, bool software);
SDL_Texture* argb_texture(SDL_Renderer* r, int w, int h, bool software);

// What shows of each frame of a strip (see shown_parts), in the frame's own coordinates.
struct ShownParts {
    std::vector<SDL_Rect> parts;  // within the frame
    std::vector<int> first;       // frame f's parts are parts[first[f]] .. parts[first[f + 1] - 1]
    std::vector<SDL_Rect> boxes;  // each frame's one box round all its parts (empty for a clear frame)
};

ShownParts shown_parts(const SDL_Surface* s, const std::vector<Cell>& cells, int cell_w, int cell_h,
                       Uint32 least_alpha = 1);

// A picture and, for a strip, what shows of its frames: made together on whichever thread reads it.
struct Prepared {
    Picture picture;
    ShownParts shown;
    std::vector<ShownParts> faint;  // see SpriteTexture
};

// Pictures read or rasterised into surfaces on worker threads ahead of their first drawing; the game thread
// makes the textures from them when it first draws them. A picture asked for before its worker has started on
// it is made by the asking thread itself, one a worker is making is waited for, so what a frame draws never
// depends on the workers' timing. Made pictures not yet taken stay within a bound; the workers wait while it
// is reached.
class Preparer {
public:
    ~Preparer() { stop(); }

    // `ahead`: for a room that may come next, so taken by take_made as soon as it is made (asked again ahead,
    // a picture already asked for becomes one).
    bool add(const std::string& key, const std::string& file, int w, int h, int frames, bool ahead = false);
    bool has(const std::string& key);
    Prepared take(const std::string& key, const std::string& file, int w, int h, int frames,
                  std::string& why);
    // A picture the workers have made for a room ahead (with `any`, any made picture), taken with its key and
    // what it was asked for as; false when none is ready. Never waits.
    bool take_made(std::string& key, std::string& file, int& w, int& h, int& frames, Prepared& out,
                   std::string& why, bool any = false);
    // Waits until a picture is made or none is left to make; false when none is left.
    bool wait_made();

    // Drops the queued and made pictures asked for ahead (one being made is left).
    void drop_ahead() {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();)
            it = it->second.running || !it->second.ahead ? std::next(it) : forget(it);
    }
    // Drops the queued and made pictures whose keys `keep` does not hold (one being made is left).
    template <class Keep>
    void keep_only(Keep&& keep) {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();)
            it = it->second.running || keep(it->first) ? std::next(it) : forget(it);
    }

    void clear();
    void stop();

private:
    struct Job {
        std::string file;
        int w = 0, h = 0, frames = 0;
        std::uint64_t order = 0;  // when it was asked for
        bool running = false, made = false, ahead = false;
        Prepared picture;
        std::string why;
    };
    // Made surfaces waiting to be taken stay within this many bytes (one larger picture is still made): what
    // a room names but does not draw soon would otherwise stay decoded, and a larger store made no entry
    // faster.
    static constexpr size_t made_bytes_bound = size_t(2) << 20;

    Prepared hand_over(Job& job);
    std::unordered_map<std::string, Job>::iterator forget(std::unordered_map<std::string, Job>::iterator it);
    std::deque<std::string>::iterator next_job();
    void start();
    void run();

    std::mutex mutex_;
    std::condition_variable work_, done_, space_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Job> jobs_;
    std::vector<std::thread> threads_;
    size_t made_bytes_ = 0;
    std::uint64_t next_order_ = 0;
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
    bool on_notice =
        false;  // a room's entry did not name it: let go unless drawn soon (see keep_only_textures)
};

// ---- The recorded calls (display_list.cpp)

double filled_area(const SDL_FRect& dst, double angle, SDL_FPoint pivot, const SDL_Rect& area);

struct ImageTexture {
    SDL_Texture* tex = nullptr;
    int width = 0, height = 0;
    bool placeholder = false;
    bool on_notice = false;  // see SpriteTexture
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

}  // namespace canvas_detail

using namespace canvas_detail;

struct Canvas::Impl {
    SDL_Renderer* renderer = nullptr;
    bool owned = false;  // the renderer (and the off-screen surface) are ours
    SDL_Surface* surface = nullptr;
    bool keeps_frame = false;  // a window: the frame's calls are recorded
    std::vector<Call> calls;
    std::vector<SDL_FPoint> points;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Texture*> retired;  // textures the frame may still use; let go of when a new frame starts
    std::deque<SDL_Texture*> dying;     // retired textures of earlier frames, freed a few a frame
    bool freed_between = false;         // the loop frees them between frames (see free_dropped_textures)
    SDL_Texture* frozen = nullptr;      // the still frame under a dialog
    double view_x = 0, view_y = 0;
    StringMap<SpriteTexture> sprite_textures;
    StringMap<ImageTexture> images;
    // The frames left before the textures on notice are let go (0: none are).
    int notice_frames_left = 0;
    bool notice_over = false;  // the notice has ended, its textures to be let go of between frames
    std::unordered_map<uint64_t, SDL_Texture*> placeholders;
    std::list<TextLine> text_lru;  // most recent first
    size_t text_bytes = 0;         // the pixels of the rendered lines kept
    bool software = false;         // SDL's software renderer: transformed copies are kept
    bool keep_transformed = true;
    std::list<Transformed> transformed_lru;  // most recently drawn first
    std::unordered_map<TransformKey, std::list<Transformed>::iterator, TransformKeyHash> transformed_index;
    size_t transformed_bytes = 0;
    // The copies seen again, to be made between frames, in the order seen.
    std::deque<TransformKey> copies_due;
    std::unordered_set<TransformKey, TransformKeyHash> copies_due_set;
    // The transforms asked for in this frame and the last one: a second sighting keeps a copy.
    std::unordered_set<TransformKey, TransformKeyHash> seen_now, seen_before;
    std::unordered_map<std::string_view, std::list<TextLine>::iterator> text_index[font_count];
    std::vector<Uint32> scratch;       // one row of a copy the canvas turns itself
    SDL_Surface* stretched = nullptr;  // a copy the canvas scales itself, stretched (see scale_direct)
    Preparer preparer;
    // A picture the workers made, being uploaded into its texture a band of rows at a time between frames
    // (see Canvas::make_textures_ahead); a drawing that needs it first finishes it.
    struct Upload {
        std::string key, file, why;
        int w = 0, h = 0, frames = 0;
        Prepared p;
        SDL_Texture* tex = nullptr;
        int rows_done = 0;
    };
    std::optional<Upload> upload;
    size_t ahead_made = 0;  // the bytes uploaded ahead since the last room's entry
    bool trim = true;       // copies are cut to the part of their frame that is not clear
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
    // Fills over the whole target issued one after another (the hurt flashes) are held back and drawn as one
    // when any other call comes: the colours they blend in, in order.
    bool merge_fills = true;
    std::vector<Call> held_fills;

    // The target's textures and the renderer (canvas.cpp).
    void free_textures();
    void release();

    // The recorded frame and the calls issued into it (display_list.cpp).
    bool recording() const { return keeps_frame && !frozen && !in_layer; }
    // Forgets the recorded frame; of the textures it may have used, frees about `budget` bytes' worth. A
    // frame frees this many when nothing frees them between frames.
    static constexpr size_t freed_per_frame = size_t(4) << 20;
    void forget_frame(size_t budget = SIZE_MAX);
    void drop_noticed();
    bool free_dying(size_t budget);
    void retire(SDL_Texture* t);
    void let_go_of_retired();
    SDL_Rect target_area() const;
    bool bars_shown() const;
    void run(const Call& c);
    // A fill that covers the whole target with a margin, drawn straight to it: held back to be drawn with
    // the fills over the whole target that follow it.
    bool hold_fill(const Call& c);
    void draw_held_fills();
    bool blend_fills_direct(const std::vector<Call>& fills);
    void issue(const Call& c);
    void issue_now(const Call& c);
    void issue_lines(const SDL_FPoint* p, int n, SDL_Color color);
    void issue_geometry(const SDL_Vertex* v, int n, const int* idx, int ni);

    // Copies the canvas blends or turns itself on a software target, and the kept turned copies
    // (software_blit.cpp).
    void forget_transformed(const std::unordered_set<SDL_Texture*>& sources);
    void forget_all_transformed();
    template <typename From>
    void forget_transformed_if(From from);
    SDL_Rect drawable() const;
    bool blend_direct(SDL_Texture* tex, const SDL_Rect& src, int x, int y, SDL_Color mod);
    bool turn_direct(const Call& c, const SDL_Rect& r);
    bool scale_direct(const Call& c, const SDL_Rect& r);
    bool stretch_room(int w, int h);
    bool stretch_into(const Call& c, SDL_Surface* into, const SDL_Rect& dst);
    SDL_Texture* stretched_copy(const Call& c, int box_w, int box_h, const SDL_Rect& dst);
    const Transformed* keep(const Transformed& t);
    void blend_pixels(const Uint32* pixels, int stride, int tw, int th, const SDL_Rect& src, int x, int y,
                      SDL_Color mod);
    SDL_Texture* streaming_copy(SDL_Texture* drawn, int w, int h);
    const Transformed* transformed(const Call& c, const TransformKey& key, bool make);
    bool make_kept_copies(size_t bytes);
    static SDL_Rect shown_part(SDL_Texture* tex, int w, int h);
    bool run_transformed(const Call& c);
    static int stepped_size(int size);

    // The sprite, image and placeholder textures (texture_cache.cpp).
    SDL_Texture* placeholder(int w, int h);
    const SpriteTexture& sprite_texture(const Sprite& s);
    static std::string sprite_key(std::string_view name) { return "s:" + std::string(name); }
    static std::string image_key(std::string_view path) { return "i:" + std::string(path); }
    const SpriteTexture& adopt_sprite(const Sprite& s, Prepared p, std::string why,
                                      SDL_Texture* made = nullptr);
    const ImageTexture& image(std::string_view path);
    const ImageTexture& adopt_image(std::string_view path, SDL_Surface* surf, std::string why,
                                    SDL_Texture* made = nullptr);
    // The picture being uploaded a band at a time (texture_cache.cpp).
    void drop_upload();
    bool uploading(char kind, std::string_view name) const;
    void finish_upload();
    void upload_rows(int rows);

    // Measured and rendered lines of text (text_cache.cpp).
    TextLine* text_line(Font role, TTF_Font* font, std::string_view line, bool render);
    void trim_text_lines();
};

}  // namespace cinder
