// Reading pictures into pixels: SVG drawings rasterised at a given size, other formats as they are, and the
// rasterised strips the build keeps so that the game need not rasterise them again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace cinder {

// Reads a picture file's bytes: every picture the game draws is read here.
bool read_picture_bytes(const std::string& path, std::string& out);

// Rewrites the root <svg> element to rasterise at exactly w x h (see images.cpp).
std::string sized_svg(const std::string& text, int w, int h);

// Rasterises an SVG (at w x h) or loads another image format; w <= 0 keeps the file's own size. The surface
// is 32-bit ARGB; null with `why` on failure. Safe to call from any thread.
SDL_Surface* rasterise_picture(const std::string& path, int w, int h, std::string& why);

// The folder of rasterised strips to read before rasterising (none when empty). A kept strip is found by its
// drawing's bytes and size, so a changed drawing is never shown from a stale strip.
void set_raster_dir(const std::filesystem::path& dir);
const std::filesystem::path& raster_dir();

// The picture as rasterise_picture makes it, read from the raster folder when kept there.
SDL_Surface* load_picture(const std::string& path, int w, int h, std::string& why);

// Rasterises the picture and keeps it in `dir` under its key; false with `why` on failure.
bool keep_rasterised(const std::filesystem::path& dir, const std::string& path, int w, int h,
                     std::string& why);

}  // namespace cinder
