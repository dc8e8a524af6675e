// Reading pictures into pixels: SVG drawings rasterised at a given size, other formats as they are, and the
// rasterised strips the build keeps so that the game need not rasterise them again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace cinder {

// Reads a picture file's bytes: every picture the game draws is read here.
bool read_picture_bytes(const std::string& path, std::string& out);

// Rewrites the root <svg> element to rasterise at exactly w x h (see images.cpp).
std::string sized_svg(const std::string& text, int w, int h);

// Rasterises an SVG (at w x h) or loads another image format; w <= 0 keeps the file's own size. The surface
// is 32-bit ARGB; null with `why` on failure. Safe to call from any thread.
SDL_Surface* rasterise_picture(const std::string& path, int w, int h, std::string& why);

// A frame of a packed strip: its part in the packed surface, and where that part sits in the frame.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;  // w or h 0: nothing of the frame shows
    int place_x = 0, place_y = 0;
    bool operator==(const Cell&) const = default;
};

// A picture ready for a texture. A sprite's strip is packed: each frame keeps only the part holding pixels
// that show (with the one-pixel ring around it, for filtering), side by side, as `cells` say. An image, a
// strip of one colour, or one that packing would not make much smaller keeps its layout and has no cells.
struct Picture {
    SDL_Surface* surface = nullptr;  // 32-bit ARGB
    std::vector<Cell> cells;
    bool uniform = false;  // every pixel of the strip the same: `colour`, ARGB
    std::uint32_t colour = 0;
    size_t bytes() const;
    void free();
};

// The picture rasterised (see rasterise_picture) and, for a strip of `frames` frames (0 for an image),
// checked for one colour and packed.
Picture make_picture(const std::string& path, int w, int h, int frames, std::string& why);
// The same picture, read from the raster folder when it is kept there.
Picture read_picture(const std::string& path, int w, int h, int frames, std::string& why);

// The folder of rasterised strips to read before rasterising (none when empty). A kept strip is found by its
// drawing's bytes and size, so a changed drawing is never shown from a stale strip.
void set_raster_dir(const std::filesystem::path& dir);
const std::filesystem::path& raster_dir();

// Makes the picture (see make_picture) and keeps it in `dir` under its key; false with `why` on failure.
bool keep_rasterised(const std::filesystem::path& dir, const std::string& path, int w, int h, int frames,
                     std::string& why);

}  // namespace cinder
