// One drawing target (a window's renderer or an off-screen surface) with its texture and text caches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace cinder {

struct Sprite;

// The six role fonts.
enum class Font { fontsmall, fontlist, fontbutton, fontname, fonttitle, fontlogo };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Pixels read back from a target, row by row, each 0xAARRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws through a renderer the caller owns; detach before destroying it.
    void attach(SDL_Renderer* renderer);
    // Frees the target's textures (and the off-screen target itself); text measuring keeps working.
    void detach();
    bool has_target() const;
    bool is_software() const;  // SDL's software renderer
    // Draws straight to a window through a renderer of its own, scaled to fit and letterboxed: draw calls
    // and the window's mouse and touch events are in the logical_w x logical_h area.
    bool attach_window(SDL_Window* window, int logical_w, int logical_h);
    SDL_Renderer* renderer() const;
    // Shows the frame drawn since the last clear.
    void present();
    // Waits until the renderer has done what it was asked to draw (the work between frames), so that it
    // does not fall to the next frame.
    void finish_drawing();
    // Draws what the canvas holds back: fills over the whole target waiting to be drawn with the next ones
    // (see merge_whole_fills). Presenting, reading the pixels and any other draw call do it first; a frame's
    // drawing ends with it, so that nothing held is left for a target set from outside.
    void flush();
    // A software renderer on a surface of w x h: the headless target. Needs no video subsystem.
    bool create_offscreen(int w, int h);

    // Starts a frame. Covered: the frame's first draw will cover the logical area with opaque pixels, so
    // only a window's letterbox bars are cleared.
    void clear(unsigned bgr, bool covered = false);
    // Room coordinates minus this offset are target pixels.
    void set_view_offset(double x, double y);
    double view_x() const;
    double view_y() const;

    // The target's pixels as drawn so far (for a window: call before presenting the frame).
    bool read_pixels(Pixels& out);
    bool save_png(const std::filesystem::path& path);

    // A window's frame is kept as the list of its draw calls since the last clear. Freezing draws that list
    // into a still picture (what a modal dialog shows under itself); draw calls made while the picture is
    // held are not kept, and the next clear after releasing it starts a new frame.
    bool freeze_frame();
    void draw_frozen_frame();  // clears, then the still picture over the whole logical area
    void release_frozen_frame();
    // Issues the kept draw calls again, straight to the target.
    void replay_frame();

    // On a software renderer, scaled, turned and mirrored copies are drawn once each into a texture of their
    // own and then copied unscaled (on by default; off draws every one through SDL's own scaling and turning,
    // to compare the two).
    void keep_transformed_copies(bool on);
    // Makes about `bytes` of the kept copies that frames have asked for (a copy seen in two frames in a row),
    // between frames: the frames that ask draw it without one. False when none were due.
    bool make_kept_copies(size_t bytes);
    // Copies of sprites are cut to the part of their frame that is not wholly clear, so that no pixel is
    // blended to no effect (on by default; off copies every cell whole, to compare the two).
    void trim_clear_margins(bool on);
    // Fills over the whole target in a row (overlapping flashes) are drawn as one (on by default; off draws
    // each, to compare). On the canvas's own off-screen target the pixels are those of the fills one by one;
    // elsewhere the one fill takes their combined colour and opacity: each channel within two levels of 255
    // of drawing them one by one for every fill merged after the first (each blend rounds on its own).
    void merge_whole_fills(bool on);
    // The pixels the draw calls since the last clear have filled: each call's area cut to the target (a
    // turned copy's share of its bounding box; a line its length). A frame of 1280 x 720 is one screen.
    double filled_pixels() const;

    // Has the pixels of a sprite (its whole strip) or of an image file read ahead of its first drawing, on a
    // worker thread; its first drawing makes the texture from them (a drawing never shows less than the
    // whole picture, and what is never drawn takes no texture). True when it was asked for now; false when it
    // was made or asked for already or there is no target. `ahead`: for a room that may come next, so that
    // make_textures_ahead makes its texture before it is drawn (asked again ahead, a picture already asked
    // for becomes one); a room's own pictures wait for their first drawing.
    bool make_sprite_texture(const Sprite& sprite, bool ahead = false);
    bool make_image_texture(std::string_view image_path, bool ahead = false);
    // Makes textures from the pictures the workers have read for rooms ahead, uploading about `bytes` of
    // pixels (a picture larger than that goes up a band of rows per call, and is drawn only once whole):
    // called between frames, so that a room's textures are ready before it is entered. Once the textures
    // made ahead since the last room's entry (see keep_only_textures) hold `bound` bytes, the rest asked
    // for ahead is let go. Returns the bytes uploaded.
    size_t make_textures_ahead(size_t bytes, size_t bound = SIZE_MAX);
    // Frees about `bytes` of the textures earlier frames stopped drawing (see keep_only_textures); false when
    // none were waiting. Called between frames, it leaves the next frame none to free (else each frame frees
    // a few).
    bool free_dropped_textures(size_t bytes);
    // Waits for every picture asked for and makes its texture (a test's way to see them all made).
    void finish_textures_ahead();
    // Whether the sprite's texture is made (from its picture, not a placeholder).
    bool has_sprite_texture(std::string_view sprite_name) const;
    // Whether the image's texture is made (from its picture or as a placeholder): drawing it waits for
    // nothing.
    bool image_texture_made(std::string_view image_path) const;
    // Drops the pictures asked for, and frees the sprite and image textures, not named here (a room's entry
    // drops what the last room drew and this one does not). A texture goes only if it is not drawn in the
    // next `notice_frames` frames: what a room draws without naming it (a picture it shares with the last
    // room) is not made again. Returns how many textures were put on notice.
    static constexpr int notice_frames = 30;
    size_t keep_only_textures(const std::unordered_set<std::string>& sprite_names,
                              const std::unordered_set<std::string>& image_paths);

    // Layers: opaque pictures of the canvas's own, of the target's pixel format, that draw calls can be sent
    // into and that are then copied to the target part by part. A layer lives until it is freed or the
    // target's textures are; 0 when none can be made.
    int make_layer(int w, int h);
    bool has_layer(int layer) const;
    void free_layer(int layer);
    // The draw calls up to end_layer go into the part (x, y, w, h) of the layer, filled first with the
    // colour, with the view offset given (room coordinates minus it are the layer's pixels); they are not
    // kept as part of the frame. False when the layer cannot be drawn into.
    bool begin_layer(int layer, int x, int y, int w, int h, unsigned bgr, double view_x, double view_y);
    void end_layer();
    // Copies the part (sx, sy, w, h) of the layer unblended to (dx, dy) of the target.
    void draw_layer(int layer, int sx, int sy, int w, int h, double dx, double dy);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    friend Impl& canvas_impl(Canvas&);
};

// The window's first size on a display with this usable area: the largest 16:9 size that fits it, less room
// for the window's frame.
struct WindowSize {
    int w = 0, h = 0;
};
WindowSize window_size_for(int usable_w, int usable_h);

// The canvas the draw functions act on.
Canvas& canvas();

}  // namespace cinder
