/*
 * Checks that pictures drawn from SVG files are the same whether they are made afresh or read
 * through a folder of kept rasters, and that strips of frames are packed without losing visible
 * pixels. Each test writes a small drawing into a temporary folder. The first compares made and
 * read pictures while the drawing changes or the kept files are damaged. The second compares a
 * packed strip, pixel by pixel, with the plain raster of the same drawing.
 */
#include "platform/images.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_dir.hpp"

using namespace cinder;
namespace fs = std::filesystem;

namespace {

using testing_files::TempDir;
using testing_files::write;

std::string drawing(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)") +
           R"(<circle cx="10" cy="10" r="8" fill=")" + colour +
           R"("/><rect x="24" y="4" width="12" height="12")" + R"( fill="#204080" opacity="0.5"/></svg>)";
}

// Compares row by row because the pitch may be larger than the row's pixels, and padding bytes may
// differ. It counts four bytes to a pixel. A null surface gives false even against another null,
// so two failed loads do not pass as equal.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + size_t(y) * a->pitch,
                        static_cast<char*>(b->pixels) + size_t(y) * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// The raster folder set for one test, the game's own put back after it.
struct RasterDir {
    // Initialised before the constructor's body runs, so it holds the folder that was set before
    // the change.
    fs::path before = raster_dir();
    explicit RasterDir(const fs::path& dir) { set_raster_dir(dir); }
    ~RasterDir() { set_raster_dir(before); }
};

size_t kept_files(const fs::path& dir) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".zpx";
    return n;
}

bool same_picture(const Picture& a, const Picture& b) {
    return same_pixels(a.surface, b.surface) && a.cells == b.cells && a.uniform == b.uniform &&
           a.colour == b.colour;
}

// Three frames of 40 by 20: a circle and a square, nothing, a square alone.
std::string strip(const char* colour) {
    // Each frame is 40 wide, so the last square, at x = 90, lies in frame 2 at 90 - 80 = 10 and
    // covers columns 10 to 15 there. Nothing is drawn from 40 to 79, which leaves frame 1 empty.
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="20">)") +
           R"(<circle cx="10" cy="10" r="6" fill=")" + colour +
           R"("/><rect x="24" y="4" width="8" height="8")" +
           R"( fill="#204080" opacity="0.5"/><rect x="90" y="12" width="6" height="5" fill="#102030"/></svg>)";
}

TEST(Images, AKeptPictureReadsBackAsItIsMadeAndAChangedDrawingIsMadeAnew) {
    TempDir d("cinder-images");
    const fs::path kept = d.path / "raster";
    fs::create_directories(kept);
    const std::string svg = (d.path / "strip.svg").string();
    write(svg, strip("#c03020"));
    // Declared after the temporary folder and so destroyed first: the earlier raster folder is set
    // again before this one is removed.
    RasterDir use(kept);
    struct Case {
        int w, h, frames;
    };
    // A strip at its frames' size (stretched from the drawing's own), one frame of the whole, and a tile
    // image at its own size.
    for (const Case c : {Case{240, 40, 3}, Case{120, 20, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "/" + std::to_string(c.frames));
        std::string why;
        ASSERT_TRUE(keep_rasterised(kept, svg, c.w, c.h, c.frames, why)) << why;
        Picture made = make_picture(svg, c.w, c.h, c.frames, why);
        Picture read = read_picture(svg, c.w, c.h, c.frames, why);
        ASSERT_NE(made.surface, nullptr) << why;
        EXPECT_TRUE(same_picture(made, read));
        made.free();
        read.free();
    }
    // Equal pictures alone would not show that anything was kept. Three files show that each
    // combination of size and frame count has its own.
    EXPECT_EQ(kept_files(kept), 3u);

    // The drawing changes after it was kept: what is read is the new drawing, never the kept one.
    write(svg, strip("#20c030"));
    std::string why;
    Picture made = make_picture(svg, 240, 40, 3, why);
    Picture read = read_picture(svg, 240, 40, 3, why);
    EXPECT_TRUE(same_picture(made, read));
    made.free();
    read.free();

    // A kept file cut short is passed over, and the drawing made again.
    ASSERT_TRUE(keep_rasterised(kept, svg, 240, 40, 3, why)) << why;
    // Halves whatever files the folder holds, so the test need not know which one belongs to this
    // drawing and size.
    for (const auto& e : fs::directory_iterator(kept)) {
        std::string bytes;
        ASSERT_TRUE(read_picture_bytes(e.path().string(), bytes));
        write(e.path(), bytes.substr(0, bytes.size() / 2));
    }
    made = make_picture(svg, 240, 40, 3, why);
    read = read_picture(svg, 240, 40, 3, why);
    EXPECT_TRUE(same_picture(made, read));
    made.free();
    read.free();
}

TEST(Images, AStripIsPackedToWhatShowsWithItsPixelsKept) {
    TempDir d("cinder-images");
    const std::string svg = (d.path / "strip.svg").string();
    write(svg, strip("#c03020"));
    std::string why;
    // The unpacked raster at the same size serves as the reference for the packed picture.
    SDL_Surface* whole = rasterise_picture(svg, 120, 20, why);
    Picture p = make_picture(svg, 120, 20, 3, why);
    ASSERT_NE(whole, nullptr) << why;
    ASSERT_EQ(p.cells.size(), 3u);
    // With a pitch of 480 bytes (120 pixels of 4) the whole takes 20 * 480 = 9600 bytes, so the
    // packed picture must stay below 7680.
    EXPECT_LT(p.bytes(), size_t(whole->h) * whole->pitch * 8 / 10);
    EXPECT_EQ(p.cells[1].w * p.cells[1].h, 0) << "the empty frame keeps nothing";
    for (int f : {0, 2}) {
        const Cell& c = p.cells[f];
        ASSERT_GT(c.w * c.h, 0);
        // Every pixel that shows in the frame is in its part, at its place, unchanged.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // Dividing the pitch by 4 turns bytes into pixels, and f * 40 moves to the frame:
                // column 10 of frame 2 is column 90 of the whole.
                const Uint32 px = static_cast<Uint32*>(whole->pixels)[y * whole->pitch / 4 + f * 40 + x];
                const bool inside =
                    x >= c.place_x && x < c.place_x + c.w && y >= c.place_y && y < c.place_y + c.h;
                if (!inside) {
                    // The top byte is the alpha, so a pixel left out of the part must be fully
                    // transparent.
                    EXPECT_EQ(px >> 24, 0u) << "frame " << f << " at " << x << "," << y;
                    continue;
                }
                // Goes from a place in the frame to a place in the packed surface: with place_x at
                // 10, frame column 12 is column c.x + 2.
                const Uint32 kept = static_cast<Uint32*>(
                    p.surface->pixels)[(c.y + y - c.place_y) * p.surface->pitch / 4 + c.x + x - c.place_x];
                ASSERT_EQ(kept, px) << "frame " << f << " at " << x << "," << y;
            }
    }
    SDL_FreeSurface(whole);
    p.free();
}

}  // namespace
