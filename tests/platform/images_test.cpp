#include "platform/images.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace cinder;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "cinder-images-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string drawing(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)") +
           R"(<circle cx="10" cy="10" r="8" fill=")" + colour +
           R"("/><rect x="24" y="4" width="12" height="12")" + R"( fill="#204080" opacity="0.5"/></svg>)";
}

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
    fs::path before = raster_dir();
    explicit RasterDir(const fs::path& dir) { set_raster_dir(dir); }
    ~RasterDir() { set_raster_dir(before); }
};

size_t kept_files(const fs::path& dir) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".zpx";
    return n;
}

TEST(Images, AKeptPictureReadsBackAsItIsRasterisedAndAChangedDrawingIsRasterisedAnew) {
    TempDir d;
    const fs::path kept = d.path / "raster";
    fs::create_directories(kept);
    const std::string svg = (d.path / "strip.svg").string();
    write(svg, drawing("#c03020"));
    RasterDir use(kept);
    struct Case {
        int w, h;
    };
    // A strip at its frames' size (stretched from the drawing's own), and a tile image at its own size.
    for (const Case c : {Case{120, 30}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string why;
        ASSERT_TRUE(keep_rasterised(kept, svg, c.w, c.h, why)) << why;
        SDL_Surface* made = rasterise_picture(svg, c.w, c.h, why);
        SDL_Surface* read = load_picture(svg, c.w, c.h, why);
        ASSERT_NE(made, nullptr) << why;
        EXPECT_EQ(read->w, c.w > 0 ? c.w : 40);
        EXPECT_TRUE(same_pixels(made, read));
        SDL_FreeSurface(made);
        SDL_FreeSurface(read);
    }
    EXPECT_EQ(kept_files(kept), 2u);

    // The drawing changes after it was kept: what is read is the new drawing, never the kept one.
    write(svg, drawing("#20c030"));
    std::string why;
    SDL_Surface* made = rasterise_picture(svg, 120, 30, why);
    SDL_Surface* read = load_picture(svg, 120, 30, why);
    EXPECT_TRUE(same_pixels(made, read));
    SDL_FreeSurface(made);
    SDL_FreeSurface(read);

    // A kept file cut short or overwritten is passed over, and the drawing rasterised.
    write(svg, drawing("#c03020"));
    ASSERT_TRUE(keep_rasterised(kept, svg, 120, 30, why)) << why;
    for (const auto& e : fs::directory_iterator(kept)) {
        std::string bytes;
        ASSERT_TRUE(read_picture_bytes(e.path().string(), bytes));
        write(e.path(), bytes.substr(0, bytes.size() / 2));
    }
    made = rasterise_picture(svg, 120, 30, why);
    read = load_picture(svg, 120, 30, why);
    EXPECT_TRUE(same_pixels(made, read));
    SDL_FreeSurface(made);
    SDL_FreeSurface(read);
}

}  // namespace
