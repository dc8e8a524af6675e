/*
 * Draws small fixture sprites, shapes and text through the canvas, reads the pixels back and
 * compares them with worked-out positions and colours, or with what SDL itself draws. The canvas,
 * the drawing state (colour, alpha, font, alignment) and the view offset outlive a single test, so
 * most drawing tests begin with a helper that makes a new target and resets them. Manifest tests
 * fill sprite banks of their own from the fixtures or from fragments written to a temporary
 * directory. Tests that need to know whether SDL's video is running skip themselves when something
 * earlier in the process has already started it.
 */
#include "platform/canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/log.hpp"

namespace fs = std::filesystem;
using namespace cinder;

namespace {

const fs::path fixtures = fs::path(CINDER_FIXTURE_DIR) / "sprites";

// White and black are the same in either byte order, so they pass through unchanged. Other colours
// swap ends: 255 given to a draw call is red and reads back as 0xFF0000.
constexpr unsigned white = 16777215, black = 0;
// Read-back pixels are 0xRRGGBB; the draw calls take blue-green-red.
constexpr uint32_t red_px = 0xFF0000, green_px = 0x00FF00, blue_px = 0x0000FF, white_px = 0xFFFFFF,
                   black_px = 0, magenta_px = 0xFF00FF;

// Drops the top byte, so a check compares colour whatever alpha was read back.
uint32_t rgb(const Pixels& px, int x, int y) { return px.at(x, y) & 0xFFFFFF; }

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed read the test goes on with whatever px holds.
Pixels read() {
    Pixels px;
    EXPECT_TRUE(canvas().read_pixels(px));
    return px;
}

// A fresh off-screen target cleared to `bg`, with drawing state at known values.
void fresh_target(unsigned bg = black, int w = 160, int h = 120) {
    // A failed ASSERT returns from this helper but not from the test that called it, so the test
    // would go on without the settings below.
    ASSERT_TRUE(canvas().create_offscreen(w, h));
    // Set again each time because tests here leave a shifted view behind, and every expected
    // position in a later test would be off by that shift.
    canvas().set_view_offset(0, 0);
    canvas().clear(bg);
    draw_set_alpha(1);
    draw_set_color(white);
    draw_set_font(Font::fontsmall);
    draw_set_halign(HAlign::left);
    draw_set_valign(VAlign::top);
}

// The fixture manifest, in a bank of its own so the game's bank is left alone.
SpriteBank& fixture_bank() {
    // Static, so the bank is filled on first use and the Sprite references handed out by fx stay
    // usable in later tests.
    static SpriteBank bank;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        EXPECT_TRUE(bank.load_dir(fixtures, &error)) << error;
        // Set even after a failed load, so the error is reported once and not again at each
        // lookup.
        loaded = true;
    }
    return bank;
}
// Looks a fixture up and marks the test failed if it is absent. The fallback to get() then
// supplies a placeholder, so the returned reference is bound to a sprite and the test can run on.
const Sprite& fx(const char* name) {
    const Sprite* s = fixture_bank().find(name);
    EXPECT_NE(s, nullptr) << name;
    return s ? *s : fixture_bank().get(name);
}

// Columns and rows holding any pixel clearly brighter than a black background; -1 when none.
struct Extent {
    // Both ends are inclusive: ink in columns 10 to 19 gives left 10 and right 19, a difference of
    // 9.
    int left = -1, right = -1, top = -1, bottom = -1;
};
// Takes the brightest of the three colour channels and counts the pixel when it is above 96, so
// 0x600000 (96) is ignored and 0x610000 counts. Faint softened edges of glyphs therefore do not
// widen the extent.
Extent lit(const Pixels& px) {
    Extent e;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (std::max({px.at(x, y) & 0xFF, px.at(x, y) >> 8 & 0xFF, px.at(x, y) >> 16 & 0xFF}) > 96) {
                if (e.left < 0 || x < e.left) e.left = x;
                if (x > e.right) e.right = x;
                // Rows are visited downwards, so the first lit row is the top, and the last
                // assignment to bottom is the lowest lit row.
                if (e.top < 0) e.top = y;
                e.bottom = y;
            }
    return e;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller loads it. Binary mode writes the text's bytes as given.
void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SpriteManifest, FragmentsMergeWithDefaultsAndShapes) {
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load_dir(fixtures, &error)) << error;
    // The order is compared too: the names are expected alphabetically.
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"fx_boxed", "fx_dot", "fx_ell", "fx_halves", "fx_strip",
                                                      "fx_wedge"}));

    // find() gives null for an unknown name, so the pointer is asserted before the fields are
    // read.
    const Sprite* strip = bank.find("fx_strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->frames, 3);
    EXPECT_EQ(strip->width, 8);
    EXPECT_EQ(strip->height, 8);
    EXPECT_EQ(strip->origin_x, 4);
    EXPECT_EQ(strip->origin_y, 4);
    EXPECT_FALSE(strip->missing);
    // Compares the file on disk and not the spelling of the path, so a differently written path to
    // the same file passes.
    EXPECT_TRUE(fs::equivalent(strip->file, fixtures / "strip.svg"));
    // No shape given: the whole cell.
    ASSERT_EQ(strip->shape.parts.size(), 1u);
    // The four numbers are two corners, left, top, right and bottom, not a corner and a size: the
    // next test expects [4,4,2,2] to be refused as a box.
    EXPECT_EQ(strip->shape.parts[0], Shape::box(0, 0, 8, 8).parts[0]);

    const Sprite* halves = bank.find("fx_halves");
    ASSERT_NE(halves, nullptr);
    EXPECT_EQ(halves->origin_x, 0);
    // An empty shape is different from no shape: fx_strip, which gives none, gets its whole cell,
    // while fx_dot ends up with no parts at all.
    EXPECT_TRUE(bank.find("fx_dot")->shape.empty());
    EXPECT_EQ(bank.find("fx_wedge")->shape.parts.size(), 1u);
    EXPECT_EQ(bank.find("fx_wedge")->shape.parts[0].size(), 3u);
    // A concave polygon is refused, so an outline that bends inwards has to be given as several
    // convex parts.
    EXPECT_EQ(bank.find("fx_ell")->shape.parts.size(), 2u);
    EXPECT_EQ(bank.find("fx_boxed")->shape.parts[0], Shape::box(1, 1, 3, 3).parts[0]);
    EXPECT_EQ(bank.find("nope"), nullptr);
}

TEST(SpriteManifest, MalformedFragmentsAreErrorsNamingFileAndEntry) {
    // A complete, valid set of fields. Cases built on it differ from a good entry only in the
    // fault they are about, so the error cannot come from something else.
    const std::string ok = R"("file": "dot.svg", "frames": 1, "width": 8, "height": 8)";
    struct Case {
        const char* label;
        // File name to contents; each pair becomes one fragment in the directory being loaded.
        std::map<std::string, std::string> files;
        // Each one must occur somewhere in the message; their order and the words between them are
        // free.
        std::vector<std::string> expect;  // substrings of the error
    };
    // The concave outline (0,0) (8,4) (0,8) (3,4) turns one way at its second and third corners,
    // with cross products 64 and 20, and the other way at the last, with -24. The star turns the
    // same way at all five corners, so comparing turns alone would accept it; it needs the
    // separate crossing check. In the "polygons" case the first part is a good triangle, so the
    // message has to carry the zero-based index [1].
    const std::vector<Case> cases = {
        {"bad JSON", {{"bad.json", R"({"sprites": {"zed": {"file": )"}}, {"bad.json", "JSON"}},
        {"missing frames",
         {{"bad.json", R"({"sprites": {"zed": {"file": "dot.svg", "width": 8, "height": 8}}})"}},
         {"bad.json", "\"zed\"", "\"frames\""}},
        {"frames 0",
         {{"bad.json", R"({"sprites": {"zed": {"file": "dot.svg", "frames": 0, "width": 8, "height": 8}}})"}},
         {"bad.json", "\"zed\"", "\"frames\""}},
        {"fractional frames",
         {{"bad.json",
           R"({"sprites": {"zed": {"file": "dot.svg", "frames": 2.5, "width": 8, "height": 8}}})"}},
         {"bad.json", "\"zed\"", "\"frames\""}},
        {"missing file field",
         {{"bad.json", R"({"sprites": {"zed": {"frames": 1, "width": 8, "height": 8}}})"}},
         {"bad.json", "\"zed\"", "\"file\""}},
        {"file not on disk",
         {{"bad.json",
           R"({"sprites": {"zed": {"file": "gone.svg", "frames": 1, "width": 8, "height": 8}}})"}},
         {"bad.json", "\"zed\"", "gone.svg", "not found"}},
        {"duplicate across fragments",
         {{"a.json", "{\"sprites\": {\"twin\": {" + ok + "}}}"},
          {"b.json", "{\"sprites\": {\"twin\": {" + ok + "}}}"}},
         {"b.json", "\"twin\"", "a.json"}},
        {"duplicate in one fragment",
         {{"bad.json", "{\"sprites\": {\"twin\": {" + ok + "}, \"twin\": {" + ok + "}}}"}},
         {"bad.json", "\"twin\"", "twice"}},
        {"concave polygon",
         {{"bad.json",
           "{\"sprites\": {\"zed\": {" + ok + R"(, "shape": {"polygon": [[0,0],[8,4],[0,8],[3,4]]}}}})"}},
         {"bad.json", "\"zed\"", "not convex"}},
        {"concave part of polygons",
         {{"bad.json",
           "{\"sprites\": {\"zed\": {" + ok +
               R"(, "shape": {"polygons": [[[0,0],[1,0],[1,1]], [[0,0],[8,4],[0,8],[3,4]]]}}}})"}},
         {"bad.json", "\"zed\"", "[1]", "not convex"}},
        {"self-crossing star",
         {{"bad.json", "{\"sprites\": {\"zed\": {" + ok +
                           R"(, "shape": {"polygon": [[4,0],[6.4,7.2],[0.2,2.8],[7.8,2.8],[1.6,7.2]]}}}})"}},
         {"bad.json", "\"zed\"", "crosses itself"}},
        {"misspelt field",
         {{"bad.json", "{\"sprites\": {\"zed\": {" + ok + R"(, "orgin": [1, 1]}}})"}},
         {"bad.json", "\"zed\"", "\"orgin\""}},
        {"box upside down",
         {{"bad.json", "{\"sprites\": {\"zed\": {" + ok + R"(, "shape": {"box": [4,4,2,2]}}}})"}},
         {"bad.json", "\"zed\"", "box"}},
    };
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("cinder_manifest_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty directory. Otherwise a.json and b.json from the duplicate
        // case would still be there and would cause the error in the cases after it.
        fs::remove_all(root);
        fs::create_directories(root);
        // A missing image is an error of its own, so the file that good entries name must exist
        // for the intended fault to be the one reported.
        fs::copy_file(fixtures / "dot.svg", root / "dot.svg");
        for (const auto& [name, text] : c.files) write(root / name, text);

        // A failed load leaves what was loaded before.
        SpriteBank bank;
        // Loads a good set first, which the failed load below must leave alone. A null error
        // pointer is allowed.
        ASSERT_TRUE(bank.load_dir(fixtures, nullptr));
        std::string error;
        EXPECT_FALSE(bank.load_dir(root, &error));
        for (const std::string& part : c.expect) EXPECT_NE(error.find(part), std::string::npos) << error;
        // fx_strip is in the fixtures but not in root, so finding it shows that the earlier
        // contents survived.
        EXPECT_NE(bank.find("fx_strip"), nullptr);
    }
    fs::remove_all(root);
}

TEST(SpriteManifest, UnknownNameGivesOnePlaceholderAndOneRecord) {
    SpriteBank bank;
    ASSERT_TRUE(bank.load_dir(fixtures, nullptr));
    log_capture(true);
    // Empties the buffer, so lines logged before this point are not counted below.
    log_take();
    const Sprite& a = bank.get("no_such_sprite");
    const Sprite& b = bank.get("no_such_sprite");
    // A known name asked for in between must not add a log line.
    bank.get("fx_strip");
    std::vector<std::string> lines = log_take();
    log_capture(false);
    // Asserted, since lines[0] is read next and would be out of range if nothing had been logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_sprite"), std::string::npos) << lines[0];
    // Both calls return the same object, so the bank keeps the placeholder and a reference to it
    // stays good across a repeated lookup.
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a.missing);
    EXPECT_EQ(a.frames, 1);
    EXPECT_EQ(a.width, placeholder_size);
    EXPECT_EQ(a.height, placeholder_size);
    EXPECT_EQ(a.shape.parts[0], Shape::box(0, 0, placeholder_size, placeholder_size).parts[0]);
    // The placeholder is not filed as a sprite: find() still says the name is unknown, and
    // unknown_names() lists it once although it was asked for twice.
    EXPECT_EQ(bank.find("no_such_sprite"), nullptr);
    EXPECT_EQ(bank.unknown_names(), std::vector<std::string>{"no_such_sprite"});
    EXPECT_FALSE(bank.get("fx_strip").missing);
}

TEST(Canvas, OffscreenTargetNeedsNoVideo) {
    // SDL_WasInit cannot tell who started the video, so the final check means something only if it
    // was off at the start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "an earlier test in this process started SDL's video";
    fresh_target(black, 40, 30);
    draw_sprite(fx("fx_strip"), 0, 10, 10);
    Pixels px = read();
    EXPECT_EQ(px.width, 40);
    EXPECT_EQ(px.height, 30);
    EXPECT_EQ(rgb(px, 10, 10), red_px);
    // Still zero after making a target, loading a sprite, drawing and reading back.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// A picture read ahead and uploaded a band of rows at a time between frames is drawn only once whole, and a
// drawing that needs it first finishes it: either way the pixels are those of a texture made at once.
TEST(Canvas, ATextureUploadedInBandsDrawsAsOneMadeAtOnce) {
    const Sprite& s = fx("fx_strip");
    enum class Way { at_once, one_band_then_drawn, all_in_bands };
    // Draws the same two copies after preparing the texture in the given way and returns the whole
    // target, so the three results can be compared pixel by pixel.
    auto drawn = [&](Way way) {
        // Comes first in each run: the checks below need a target that does not yet have this
        // sprite's texture from the run before.
        fresh_target();
        if (way != Way::at_once) {
            EXPECT_TRUE(canvas().make_sprite_texture(s, true));
            // The call returns 0 while there is nothing ready to upload, and a budget of 1 still
            // moves one row. The loop therefore ends with exactly the first band up, which the
            // next check relies on.
            while (canvas().make_textures_ahead(1) == 0)
                std::this_thread::yield();  // until the worker has it
            EXPECT_FALSE(canvas().has_sprite_texture(s.name)) << "one row of " << s.height << " is up";
            EXPECT_FALSE(canvas().make_sprite_texture(s)) << "asked for again while it goes up";
        }
        if (way == Way::all_in_bands) {
            // One row is up already and each call must move at least one more, so the sprite's
            // height is enough turns; the bound also ends the loop if the texture never completes.
            for (int row = 0; row < s.height && !canvas().has_sprite_texture(s.name); ++row) {
                EXPECT_GT(canvas().make_textures_ahead(1), 0u);
            }
        }
        // In the one-band run most rows are still waiting here, so this draw has to finish the
        // upload itself or the pixels would differ.
        draw_sprite(s, 1, 20, 20);
        draw_sprite_ext(s, 2, 60, 50, 2, 1.5, 30, white, 0.5);
        EXPECT_TRUE(canvas().has_sprite_texture(s.name));
        return read().argb;
    };
    const std::vector<uint32_t> at_once = drawn(Way::at_once);
    EXPECT_EQ(drawn(Way::one_band_then_drawn), at_once);
    EXPECT_EQ(drawn(Way::all_in_bands), at_once);
}

TEST(Canvas, StripFramesLandAtTheOriginAndWrap) {
    // fx_strip: 8 x 8 cells red, green, blue; origin (4, 4).
    const std::vector<std::pair<double, uint32_t>> frames = {{0, red_px},     {1, green_px},   {2.9, blue_px},
                                                             {3, red_px},     {4.5, green_px}, {-1, blue_px},
                                                             {-0.5, blue_px}, {-3, red_px}};
    // The frame is rounded down and then wrapped into 0 to 2: 4.5 becomes 4 and then 1, green;
    // -0.5 becomes -1 and then 2, blue. Cutting the fraction off towards zero would give red for
    // -0.5.
    for (const auto& [frame, colour] : frames) {
        SCOPED_TRACE(frame);
        fresh_target();
        draw_sprite(fx("fx_strip"), frame, 20, 20);
        Pixels px = read();
        // Drawn at 20 with origin 4, the cell covers 16 to 23 in both directions, so 15 and 24 are
        // the first pixels outside it.
        EXPECT_EQ(rgb(px, 16, 16), colour);  // the cell's top-left
        EXPECT_EQ(rgb(px, 23, 23), colour);  // its bottom-right
        EXPECT_EQ(rgb(px, 15, 20), black_px);
        EXPECT_EQ(rgb(px, 24, 20), black_px);
    }
    // The view offset shifts everything.
    fresh_target();
    // The offset is subtracted: the cell's corner moves from (16, 16) to (16 - 10, 16 - 5) = (6,
    // 11), and column 16 is now past its right edge at 13.
    canvas().set_view_offset(10, 5);
    draw_sprite(fx("fx_strip"), 1, 20, 20);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 6, 11), green_px);
    EXPECT_EQ(rgb(px, 16, 16), black_px);
}

TEST(Canvas, MirrorRotationAndStretchLandWhereExpected) {
    // fx_halves: 8 x 4, left half red, right half blue, origin at its top-left.
    struct Case {
        const char* label;
        // Scales across and down, where a negative one mirrors about the origin, and an angle in
        // degrees.
        double xs, ys, angle;
        std::vector<std::tuple<int, int, uint32_t>> expect;
    };
    // The origin sits at (40, 40). Plain, the sprite covers columns 40 to 47 and rows 40 to 43.
    // Mirrored it covers columns 32 to 39, with red still next to the origin at 36 to 39. Turned
    // by 90 it covers columns 40 to 43 and rows 32 to 39, red below blue. Turned by -90 it covers
    // columns 36 to 39 and rows 40 to 47.
    const std::vector<Case> cases = {
        {"plain", 1, 1, 0, {{41, 41, red_px}, {46, 42, blue_px}, {41, 38, black_px}}},
        {"mirrored about the origin", -1, 1, 0, {{33, 42, blue_px}, {38, 42, red_px}, {41, 42, black_px}}},
        {"flipped upside down", 1, -1, 0, {{41, 37, red_px}, {46, 37, blue_px}, {41, 41, black_px}}},
        {"doubled",
         2,
         2,
         0,
         {{41, 41, red_px}, {46, 46, red_px}, {50, 41, blue_px}, {55, 47, blue_px}, {57, 44, black_px}}},
        // Counterclockwise on screen: the strip now points up from the origin.
        {"turned 90",
         1,
         1,
         90,
         {{42, 38, red_px}, {42, 33, blue_px}, {45, 38, black_px}, {42, 41, black_px}}},
        {"turned 180", 1, 1, 180, {{38, 38, red_px}, {33, 38, blue_px}, {41, 38, black_px}}},
        {"turned -90", 1, 1, -90, {{38, 42, red_px}, {38, 46, blue_px}, {41, 42, black_px}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh_target();
        draw_sprite_ext(fx("fx_halves"), 0, 40, 40, c.xs, c.ys, c.angle, white, 1);
        Pixels px = read();
        for (const auto& [x, y, colour] : c.expect) EXPECT_EQ(rgb(px, x, y), colour) << x << "," << y;
    }

    // Stretched from the top-left, the origin ignored: fx_strip frame 0 over 30 x 6 at (10, 10).
    fresh_target();
    // Covers columns 10 to 39 and rows 10 to 15. The probes are the first and last pixels and the
    // first ones past the right and bottom edges.
    draw_sprite_stretched(fx("fx_strip"), 0, 10, 10, 30, 6);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 10, 10), red_px);
    EXPECT_EQ(rgb(px, 39, 15), red_px);
    EXPECT_EQ(rgb(px, 40, 12), black_px);
    EXPECT_EQ(rgb(px, 12, 16), black_px);
}

TEST(Canvas, BlendMultipliesAndKeepsTheSpritesAlpha) {
    // fx_dot: a white 4 x 4 square in the middle of a transparent 8 x 8 cell, origin (4, 4).
    fresh_target(white);
    // The cell covers 16 to 23 and its white square 18 to 21, so (17, 17) is inside the cell but
    // transparent, and the black tint must not show there.
    draw_sprite_ext(fx("fx_dot"), 0, 20, 20, 1, 1, 0, black, 1);
    draw_sprite_ext(fx("fx_dot"), 0, 40, 20, 1, 1, 0, 255, 1);
    // Half-opaque black over white leaves 255 * 0.5, about 128; the tolerance of 2 allows for
    // rounding.
    draw_sprite_ext(fx("fx_dot"), 0, 60, 20, 1, 1, 0, black, 0.5);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 20, 20), black_px);
    EXPECT_EQ(rgb(px, 17, 17), white_px);  // transparent corner of the cell
    EXPECT_EQ(rgb(px, 40, 20), red_px);
    uint32_t half = rgb(px, 60, 20);
    EXPECT_NEAR(int(half & 0xFF), 128, 2);
    // Multiplying by 0x010101 copies the low byte into all three channels, 0x80 giving 0x808080,
    // so equality means a pure grey.
    EXPECT_EQ(half, (half & 0xFF) * 0x010101u);
}

// Scaled, turned, mirrored and tinted copies drawn again in later frames come from the canvas's kept copies;
// they must look as SDL's own scaling and turning draws them: the same pixels when only scaled or mirrored,
// and at most a pixel's rounding along an edge when turned. A copy only scaled or mirrored is drawn from its
// first sighting as its kept copy draws it, to the bit.
TEST(Canvas, KeptTransformedCopiesLookAsSdlDrawsThem) {
    struct Case {
        const char* label;
        // Kept as a callable so that the reference and the canvas's own drawing come from exactly
        // the same call.
        std::function<void()> draw;
        // How many pixels may differ noticeably from SDL's drawing.
        int most_off;
        // Whether the first drawing must already equal the one from the kept copy, bit for bit.
        bool first_as_kept;
    };
    const std::vector<Case> cases = {
        {"scaled and tinted", [] { draw_sprite_ext(fx("fx_dot"), 0, 50, 60, 5, 5, 0, black, 0.5); }, 0, true},
        {"stretched", [] { draw_sprite_stretched(fx("fx_halves"), 0, 20, 30, 130, 37); }, 0, true},
        {"mirrored upside down", [] { draw_sprite_ext(fx("fx_strip"), 1, 80, 60, 2, -2, 0, white, 1); }, 0,
         true},
        {"mirrored both ways, squashed, tinted",
         [] { draw_sprite_ext(fx("fx_halves"), 0, 70, 50, -3, -2.1, 0, black, 0.5); }, 0, true},
        {"scaled unevenly, partly off the target",
         [] { draw_sprite_ext(fx("fx_halves"), 0, 150, 20, 7, 2.5, 0, white, 1); }, 0, true},
        {"turned and scaled", [] { draw_sprite_ext(fx("fx_halves"), 0, 40, 30, 3, 3, 30, white, 1); }, 30,
         false},
        {"turned, mirrored, tinted",
         [] { draw_sprite_ext(fx("fx_halves"), 0, 110, 40, -2.5, 4, -75, 0x80FFFF, 0.6); }, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh_target();
        // With copies switched off, the picture read below is the reference. The setting belongs
        // to the shared canvas, so it has to be switched on again afterwards.
        canvas().keep_transformed_copies(false);
        // The ground has three unequal channels, so a wrong alpha or swapped colour bytes show up
        // against it.
        canvas().clear(0x204060);
        c.draw();
        const Pixels sdl = read();
        canvas().keep_transformed_copies(true);
        // The first two sightings are drawn without it; the copy is made between frames, and drawn from then
        // on.
        bool made = false;
        Pixels first;
        for (int frame = 0; frame < 3; ++frame) {
            canvas().clear(0x204060);
            c.draw();
            // Read before any copy can have been made, as make_kept_copies has not run yet for
            // this draw.
            if (frame == 0) first = read();
            // The |= evaluates its right side each time, so the call is made after every frame
            // even once a copy exists. SIZE_MAX leaves the work unlimited.
            made |= canvas().make_kept_copies(SIZE_MAX);
        }
        EXPECT_TRUE(made);
        // The target still holds the third frame, the one drawn after the copy was made.
        const Pixels kept = read();
        if (c.first_as_kept) {
            EXPECT_EQ(first.argb, kept.argb);
        }
        int off = 0;
        for (int y = 0; y < sdl.height; ++y)
            for (int x = 0; x < sdl.width; ++x) {
                // A pixel counts once however many channels are off, and a channel is off when it
                // differs by more than 24 of 255. A limit of 0 pixels therefore still lets small
                // differences from SDL pass.
                bool differs = false;
                for (int shift : {0, 8, 16})
                    differs |=
                        std::abs(int(sdl.at(x, y) >> shift & 0xFF) - int(kept.at(x, y) >> shift & 0xFF)) > 24;
                off += differs;
            }
        EXPECT_LE(off, c.most_off);
    }
}

// A particle seen once, at a turn and size never drawn before, is turned and blended by the canvas itself
// on the off-screen target: it may differ from SDL's own turning only along its edges (turned the wrong way,
// nearly every pixel differs).
TEST(Canvas, OnceSeenTurnedCopyDrawsCloseToSdl) {
    // Each runs once with copies off and once with them on, so the second run is the canvas's
    // first sighting. Sizes and angles must stay unlike those in other tests, or a copy kept
    // earlier could be drawn instead.
    const std::vector<std::function<void()>> draws = {
        [] { draw_sprite_ext(fx("fx_halves"), 0, 70, 55, 3.3, 2.7, 37.4, 0x80FFFF, 0.7); },
        [] { draw_sprite_ext(fx("fx_halves"), 0, 80, 60, -2.6, 3.1, -121.7, white, 1); },
        [] { draw_sprite_ext(fx("fx_strip"), 1, 10, 20, 2.2, -1.9, 15, black, 0.5); },  // part off the target
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        fresh_target();
        canvas().keep_transformed_copies(false);
        canvas().clear(0x204060);
        draws[i]();
        const Pixels sdl = read();
        canvas().keep_transformed_copies(true);
        canvas().clear(0x204060);
        draws[i]();
        const Pixels own = read();
        int off = 0, lit_px = 0;
        for (int y = 0; y < sdl.height; ++y)
            for (int x = 0; x < sdl.width; ++x) {
                // Counts the pixels SDL's drawing changed, which is the sprite's visible area on
                // the target and the measure for the limit below.
                lit_px += (sdl.at(x, y) & 0xFFFFFF) != 0x604020;  // the ground, read back as red-green-blue
                bool differs = false;
                for (int shift : {0, 8, 16})
                    differs |=
                        std::abs(int(sdl.at(x, y) >> shift & 0xFF) - int(own.at(x, y) >> shift & 0xFF)) > 24;
                off += differs;
            }
        // Without this a drawing that left the ground untouched would pass, since 0 differences
        // are within 3/5 of 0.
        EXPECT_GT(lit_px, 50);
        // Whole-number arithmetic: 200 changed pixels allow at most 120 that differ.
        EXPECT_LE(off, lit_px * 3 / 5);  // small shapes: their softened edges are much of them
    }
}

// Tinted and faded copies at their own size are blended by the canvas itself on the off-screen target: the
// pixels must be SDL's own to the bit, over a varied ground, partly off the target and at fractional places.
TEST(Canvas, TintedCopiesBlendAsSdlDoes) {
    const fs::path dir = fs::temp_directory_path() / ("cinder_noise_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A fixed seed gives the same noise on each run with the same C library, so a mismatch can be
    // repeated.
    std::srand(7);
    // Builds a surface of random colours. With opaque false, roughly a quarter of the pixels are
    // fully clear, a quarter fully opaque and the rest have any alpha, so both ends of the blend
    // and its middle are covered. The caller owns the surface and frees it.
    const auto noise = [](int w, int h, bool opaque) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<uint32_t*>(s->pixels);
        for (int i = 0; i < w * h; ++i) {
            const int pick = std::rand() % 4;  // clear, opaque, or any alpha
            const uint32_t a = opaque || pick == 1 ? 255 : pick == 0 ? 0 : std::rand() % 256;
            p[i] = a << 24 | (uint32_t(std::rand()) & 0xFFFFFF);
        }
        return s;
    };
    // 48 x 16 holds two frames of 24 x 16, matching the manifest entry below.
    SDL_Surface* strip = noise(48, 16, false);
    // PNG is lossless, so the bank's sprite and the reference texture made from this surface start
    // from the same pixels.
    ASSERT_EQ(IMG_SavePNG(strip, (dir / "noise.png").string().c_str()), 0);
    write(dir / "m.json",
          R"({"sprites": {"fx_noise": {"file": "noise.png", "frames": 2, "width": 24, "height": 16}}})");
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load_dir(dir, &error)) << error;
    fresh_target(black, 160, 120);
    // Taken after the new target is made: a texture belongs to the renderer that created it and
    // cannot be drawn by another.
    SDL_Renderer* r = canvas().renderer();
    SDL_Surface* ground_px = noise(160, 120, true);
    SDL_Texture* ground = SDL_CreateTextureFromSurface(r, ground_px);
    SDL_Texture* ref = SDL_CreateTextureFromSurface(r, strip);
    SDL_SetTextureBlendMode(ref, SDL_BLENDMODE_BLEND);
    struct Case {
        double x, y;
        int frame;
        unsigned tint;
        double alpha;
    };
    // The places include fractions, negative coordinates and spots where the 24 x 16 frame runs
    // past the right or bottom edge, such as (150, 110) on a 160 x 120 target.
    const Case cases[] = {{40.7, 30.2, 0, 0x80FFFF, 0.6},
                          {-10.5, -5.9, 1, white, 0.35},
                          {150, 110, 1, 0x204080, 1},
                          {70, 60, 0, black, 0.5},
                          {-0.5, 90.99, 1, 0xFF00FF, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        canvas().clear(black);
        SDL_RenderCopy(r, ground, nullptr, nullptr);
        // Unpacks the tint from its low byte upwards: 0x204080 gives red 0x80, green 0x40 and blue
        // 0x20.
        SDL_SetTextureColorMod(ref, c.tint & 255, c.tint >> 8 & 255, c.tint >> 16 & 255);
        // Alpha is rounded to the nearest step: 0.35 gives 89.25 and so 89, while 0.5 gives 127.5
        // and so 128. The canvas has to arrive at the same byte for the exact comparison to hold.
        SDL_SetTextureAlphaMod(ref, Uint8(std::lround(c.alpha * 255)));
        const SDL_Rect src{c.frame * 24, 0, 24, 16};
        // The manifest gives no origin, and the sprite is then placed by its top-left corner, so
        // the same x and y serve for both drawings.
        const SDL_FRect dst{float(c.x), float(c.y), 24, 16};
        SDL_RenderCopyF(r, ref, &src, &dst);
        const Pixels sdl = read();
        // The ground is laid again, so the canvas blends over what SDL blended over and not over
        // SDL's result.
        canvas().clear(black);
        SDL_RenderCopy(r, ground, nullptr, nullptr);
        draw_sprite_ext(*bank.find("fx_noise"), c.frame, c.x, c.y, 1, 1, 0, c.tint, c.alpha);
        const Pixels own = read();
        int off = 0;
        // Compares whole 32-bit values with no tolerance, alpha included.
        for (size_t i = 0; i < sdl.argb.size(); ++i) off += sdl.argb[i] != own.argb[i];
        EXPECT_EQ(off, 0);
    }
    // The textures go while their renderer still exists, before the canvas is detached from its
    // target.
    SDL_DestroyTexture(ref);
    SDL_DestroyTexture(ground);
    SDL_FreeSurface(ground_px);
    SDL_FreeSurface(strip);
    canvas().detach();
    fs::remove_all(dir);
}

// A sprite of one colour is drawn as a filled rectangle: tint, alpha and size as a copy would give them.
// The canvas's own blending keeps to the renderer's clip rectangle as SDL's drawing does: an empty one (the
// harness's unshown steps) leaves every pixel alone, a box lets only its inside change.
TEST(Canvas, OwnBlendingKeepsToTheClipRectangle) {
    const std::vector<std::function<void()>> draws = {
        [] { draw_sprite_ext(fx("fx_halves"), 0, 80, 60, 8, 8, 0, 0x80FFFF, 0.6); },     // tinted, faded
        [] { draw_sprite_ext(fx("fx_halves"), 0, 80, 60, 9, 9, 33.5, 0x80FFFF, 0.8); },  // turned once
    };
    // The box covers columns 40 to 89 and rows 30 to 69. The empty rectangle is still passed as a
    // clip, which in SDL means nothing may be drawn; a null pointer is what turns clipping off.
    const SDL_Rect nothing{0, 0, 0, 0}, box{40, 30, 50, 40};
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        for (const SDL_Rect& clip : {nothing, box}) {
            fresh_target();
            canvas().clear(0x204060);
            SDL_RenderSetClipRect(canvas().renderer(), &clip);
            draws[i]();
            SDL_RenderSetClipRect(canvas().renderer(), nullptr);
            const Pixels px = read();
            int inside = 0, outside = 0;
            for (int y = 0; y < px.height; ++y)
                for (int x = 0; x < px.width; ++x) {
                    const bool changed = rgb(px, x, y) != 0x604020;
                    // The right and bottom edges are exclusive, so with the empty rectangle no
                    // pixel is inside and each changed one counts as outside.
                    const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    (in ? inside : outside) += changed;
                }
            EXPECT_EQ(outside, 0);
            // Guards against a draw that does nothing at all. The unturned copy covers columns 80
            // to 143 and rows 60 to 91, which overlaps the box in 10 x 10 = 100 pixels, above the
            // 50 asked for.
            if (clip.w > 0) {
                EXPECT_GT(inside, 50);
            }
        }
    }
}

TEST(Canvas, OneColourSpriteStretchedFillsItsRectangle) {
    const fs::path dir = fs::temp_directory_path() / ("cinder_solid_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write(
        dir / "solid.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4" fill="#ff0000"/></svg>)");
    write(dir / "m.json",
          R"({"sprites": {"fx_solid": {"file": "solid.svg", "frames": 1, "width": 6, "height": 4}}})");
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load_dir(dir, &error)) << error;
    fresh_target(white);
    // Covers columns 10 to 69 and rows 10 to 29; (70, 20) and (20, 30) are the first pixels past
    // its right and bottom edges.
    draw_sprite_ext(*bank.find("fx_solid"), 0, 10, 10, 10, 5, 0, white, 1);  // 60 x 20
    // Covers columns 10 to 59 and rows 60 to 89. The black tint multiplies the red away, and half
    // alpha over white leaves a grey of about 128.
    draw_sprite_stretched_ext(*bank.find("fx_solid"), 0, 10, 60, 50, 30, black, 0.5);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 10, 10), red_px);
    EXPECT_EQ(rgb(px, 69, 29), red_px);
    EXPECT_EQ(rgb(px, 70, 20), white_px);
    EXPECT_EQ(rgb(px, 20, 30), white_px);
    const uint32_t half = rgb(px, 30, 70);
    EXPECT_NEAR(int(half & 0xFF), 128, 2);
    EXPECT_EQ(half, (half & 0xFF) * 0x010101u);
    EXPECT_EQ(rgb(px, 60, 70), white_px);
    fs::remove_all(dir);
}

TEST(Canvas, UnknownSpriteDrawsAMagentaAndBlackPlaceholder) {
    fresh_target();
    // Drawing by name goes through the game's own bank, which is why the last check asks sprites()
    // and not the fixtures. The placeholder covers 34 to 65 in both directions.
    draw_sprite("fx_not_in_any_manifest", 0, 50, 50);  // 32 x 32 about its centre
    Pixels px = read();
    EXPECT_EQ(rgb(px, 34, 34), black_px);  // border
    EXPECT_EQ(rgb(px, 50, 50), black_px);  // the cross
    // Straight to the right of the centre, and the next probe straight above it: both lie between
    // the arms of the diagonal cross.
    EXPECT_EQ(rgb(px, 58, 50), magenta_px);
    EXPECT_EQ(rgb(px, 50, 40), magenta_px);
    EXPECT_EQ(rgb(px, 70, 50), black_px);  // outside
    EXPECT_TRUE(sprites().get("fx_not_in_any_manifest").missing);
}

TEST(Canvas, UnreadableImageDrawsAPlaceholderOfTheSpritesSize) {
    const fs::path dir = fs::temp_directory_path() / ("cinder_broken_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write(dir / "broken.svg", "this is no image");
    write(dir / "m.json",
          R"({"sprites": {"fx_broken": {"file": "broken.svg", "frames": 2, "width": 40, "height": 20}}})");
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load_dir(dir, &error)) << error;  // the manifest reads no image
    fresh_target(white);
    log_capture(true);
    log_take();
    // Covers columns 10 to 49 and rows 10 to 29, the size of one frame. The second draw uses the
    // other frame, and its probe at (70, 14) sits at the same place within the cell as (20, 14)
    // here.
    draw_sprite(*bank.find("fx_broken"), 1, 10, 10);
    draw_sprite(*bank.find("fx_broken"), 0, 60, 10);
    std::vector<std::string> lines = log_take();
    log_capture(false);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 20, 14), magenta_px);
    EXPECT_EQ(rgb(px, 49, 29), black_px);  // its corner: the border
    EXPECT_EQ(rgb(px, 51, 14), white_px);  // outside
    EXPECT_EQ(rgb(px, 70, 14), magenta_px);
    // Two failed draws of the same image leave one line, so a sprite drawn each frame does not
    // flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fx_broken"), std::string::npos) << lines[0];
    fs::remove_all(dir);
}

TEST(Canvas, ACutOrOversizedDrawingIsNamedAndDrawnAsAPlaceholder) {
    const fs::path dir = fs::temp_directory_path() / ("cinder_damaged_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // An undamaged drawing goes through the same steps for comparison: it must not come out as a
    // placeholder and must add no line to the log.
    const fs::path whole = fs::path(CINDER_ASSET_DIR_FOR_TESTS) / "sprites/logo/yrmblogo.svg";
    fs::copy_file(whole, dir / "whole.svg");
    fs::copy_file(fixtures / "logo_cut.svg", dir / "cut.svg");
    fs::copy_file(fixtures / "huge.svg", dir / "huge.svg");
    write(dir / "m.json", R"({"sprites": {
        "fx_whole": {"file": "whole.svg", "frames": 1, "width": 40, "height": 40},
        "fx_cut": {"file": "cut.svg", "frames": 1, "width": 40, "height": 40},
        "fx_huge": {"file": "huge.svg", "frames": 1, "width": 40, "height": 40}}})");
    SpriteBank bank;
    std::string error;
    ASSERT_TRUE(bank.load_dir(dir, &error)) << error;
    fresh_target(white);
    log_capture(true);
    log_take();
    draw_sprite(*bank.find("fx_whole"), 0, 10, 10);
    draw_sprite(*bank.find("fx_cut"), 0, 60, 10);
    draw_sprite(*bank.find("fx_huge"), 0, 110, 10);
    // Reads the image straight from a path, with no manifest entry, so this way of drawing has to
    // report the damage and draw the placeholder too. Its message carries the fixture's own file
    // name.
    draw_image_part((fixtures / "logo_cut.svg").string(), 0, 0, 8, 8, 10, 60);
    std::vector<std::string> lines = log_take();
    log_capture(false);
    Pixels px = read();
    EXPECT_NE(rgb(px, 30, 14), magenta_px);  // the whole logo is drawn
    EXPECT_EQ(rgb(px, 80, 14), magenta_px);
    EXPECT_EQ(rgb(px, 130, 14), magenta_px);
    EXPECT_EQ(rgb(px, 16, 62), magenta_px);
    // The lines come in drawing order: cut, huge, then the image part. Asserted because all three
    // are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("cut.svg: the file ends inside the tag <g>"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("huge.svg: width=\"100000000\" is larger than"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("logo_cut.svg: the file ends inside"), std::string::npos) << lines[2];
    for (const std::string& line : lines) EXPECT_NE(line.find("drawn as a placeholder"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Canvas, ImagePartDrawsTheChosenTile) {
    // tiles.png: 8 x 4, a red tile then a yellow one.
    fresh_target();
    // Takes source columns 4 to 7, the yellow tile, to columns 10 to 13. The red tile is then set
    // right beside it from column 14, so a tile one pixel too wide or too narrow would show.
    draw_image_part(fx("fx_boxed").file, 4, 0, 4, 4, 10, 10);
    draw_image_part(fx("fx_boxed").file, 0, 0, 4, 4, 14, 10);
    // Asks for source columns 6 to 9 of an image 8 wide. Columns 6 and 7 land on 30 and 31, and 32
    // stays black: the part is cut off and not stretched to the asked width.
    draw_image_part(fx("fx_boxed").file, 6, 0, 4, 4, 30, 10);  // runs off the image: only 2 columns exist
    Pixels px = read();
    EXPECT_EQ(rgb(px, 10, 10), 0xFFFF00u);
    EXPECT_EQ(rgb(px, 13, 13), 0xFFFF00u);
    EXPECT_EQ(rgb(px, 14, 10), red_px);
    EXPECT_EQ(rgb(px, 31, 12), 0xFFFF00u);
    EXPECT_EQ(rgb(px, 32, 12), black_px);
}

TEST(Canvas, ColoursAreBlueGreenRed) {
    EXPECT_EQ(make_color_rgb(255, 0, 0), 255u);
    EXPECT_EQ(make_color_rgb(255, 255, 0), 65535u);
    // 37 * 65536 + 182 * 256 + 212 = 2471636.
    EXPECT_EQ(make_color_rgb(212, 182, 37), 2471636u);
    // Each channel is brought into 0 to 255 first: 300 becomes 255, -5 becomes 0 and 255.4 becomes
    // 255.
    EXPECT_EQ(make_color_rgb(300, -5, 255.4), 255u | 255u << 16);
    EXPECT_EQ(make_color_hsv(180, 130, 0), 0u);
    EXPECT_EQ(make_color_hsv(0, 255, 0), 0u);
    EXPECT_EQ(make_color_hsv(0, 0, 255), white);
    EXPECT_EQ(make_color_hsv(0, 255, 255), 255u);
    // Hue, saturation and value each run from 0 to 255, so hue 180 is about 254 degrees, a blue
    // leaning to violet. Blue is the value, 150; green is 150 * (1 - 130/255), about 74; red lies
    // a little above that, about 92.
    const unsigned dusk = make_color_hsv(180, 130, 150);
    EXPECT_NEAR(int(dusk & 255), 92, 1);
    EXPECT_NEAR(int(dusk >> 8 & 255), 74, 1);
    EXPECT_NEAR(int(dusk >> 16 & 255), 150, 1);

    fresh_target();
    draw_set_color(255);
    // Fills 10 to 19: the right and bottom edges are exclusive, so (20, 20) stays black. The last
    // argument chooses between filled and outline.
    draw_rectangle(10, 10, 20, 20, false);
    draw_set_color(16711680);
    draw_rectangle(30, 10, 40, 20, true);
    draw_set_color(65280);
    // The width of 4 is spread about y = 15, so row 14 is covered and row 19 is well clear.
    draw_line_width(50, 15, 70, 15, 4);
    draw_circle(90, 15, 5, false);
    Pixels px = read();
    EXPECT_EQ(rgb(px, 10, 10), red_px);
    EXPECT_EQ(rgb(px, 19, 19), red_px);
    EXPECT_EQ(rgb(px, 20, 20), black_px);
    EXPECT_EQ(rgb(px, 30, 15), blue_px);
    EXPECT_EQ(rgb(px, 35, 15), black_px);  // an outline is hollow
    EXPECT_EQ(rgb(px, 60, 14), green_px);
    EXPECT_EQ(rgb(px, 60, 19), black_px);
    EXPECT_EQ(rgb(px, 90, 15), green_px);
    EXPECT_EQ(rgb(px, 97, 15), black_px);
    // The drawing calls above leave the current colour as it was last set.
    EXPECT_EQ(draw_get_color(), 65280u);
}

TEST(Canvas, TextAlignmentMovesTheDrawnExtent) {
    draw_set_font(Font::fonttitle);
    // Measured in the current font, so the font has to be chosen before this line.
    const double w = string_width("Wave 12");
    ASSERT_GT(w, 40);
    struct Case {
        HAlign h;
        double left, right;  // expected ink extent, within a few pixels of the measured box
    };
    for (const Case& c : {Case{HAlign::left, 200, 200 + w}, Case{HAlign::center, 200 - w / 2, 200 + w / 2},
                          Case{HAlign::right, 200 - w, 200}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        fresh_target(black, 400, 200);
        // fresh_target puts the small font and left alignment back, so both are set again after
        // it; otherwise the text would not match the width measured above.
        draw_set_font(Font::fonttitle);
        draw_set_halign(c.h);
        draw_text(200, 50, "Wave 12");
        Extent e = lit(read());
        // Ink does not start exactly at the edge of the measured box, since glyphs have a little
        // space at their sides.
        EXPECT_NEAR(e.left, c.left, 5);
        EXPECT_NEAR(e.right, c.right, 5);
        EXPECT_GE(e.top, 50);
        EXPECT_LT(e.bottom, 50 + string_height("Wave 12"));
    }
    // Vertical alignment moves the block above the anchor.
    fresh_target(black, 400, 200);
    draw_set_font(Font::fonttitle);
    draw_set_valign(VAlign::bottom);
    draw_text(200, 150, "Wave 12");
    Extent e = lit(read());
    EXPECT_LE(e.bottom, 150);
    EXPECT_GE(e.top, 150 - string_height("Wave 12"));
    // Colour and the view apply to text too.
    fresh_target(black, 400, 200);
    canvas().set_view_offset(100, 0);
    // 255 is pure red. On a black ground even the softened edges of the glyphs can hold nothing
    // but red, so any green or blue bit means that the colour was not applied.
    draw_set_color(255);
    draw_text(300, 50, "Wave 12");
    Pixels px = read();
    e = lit(px);
    EXPECT_NEAR(e.left, 200, 5);
    bool any_green_or_blue = false;
    for (uint32_t p : px.argb) any_green_or_blue |= (p & 0x00FFFF) != 0;
    EXPECT_FALSE(any_green_or_blue);
}

TEST(Canvas, TextLinesBreakOnNewlinesOnly) {
    draw_set_font(Font::fontlist);
    // The height of one line in this font, the unit for the checks below.
    const double line = string_height("a");
    ASSERT_GT(line, 10);
    // Empty text still measures one line high.
    EXPECT_EQ(string_height(""), line);
    EXPECT_EQ(string_height("a\nb"), 2 * line);
    EXPECT_EQ(string_height("a\r\nb"), 2 * line);
    EXPECT_EQ(string_height("a\r\n\r\nb"), 3 * line);  // an empty line keeps its height
    EXPECT_EQ(string_height("a#b"), line);
    // The # is an ordinary glyph with a width of its own, not a line break.
    EXPECT_GT(string_width("a#b"), string_width("ab"));
    // Typing can stop between "\r" and "\n": no glyph, no extra line.
    EXPECT_EQ(string_width("ab\r"), string_width("ab"));
    EXPECT_EQ(string_height("ab\r"), line);
    EXPECT_LT(string_width("a"), string_width("aa"));
    EXPECT_LT(string_width("aa"), string_width("aaa"));
    EXPECT_EQ(string_width("a\nbbb"), string_width("bbb"));
    EXPECT_GT(string_width("Žluťoučký kůň"), string_width("Z"));
    draw_set_font(Font::fontlogo);
    EXPECT_GT(string_height("a"), 2 * line);

    // Two lines of ink, centred line by line.
    fresh_target(black, 300, 200);
    draw_set_font(Font::fontlist);
    draw_set_halign(HAlign::center);
    draw_text(150, 20, "W\nWWWWW");
    Pixels px = read();
    // Copies the rows above the second line into a smaller picture. The pixels are stored row by
    // row, so the first width * (20 + line) values are exactly those rows.
    Extent first =
        lit(Pixels{px.width, int(20 + line), {px.argb.begin(), px.argb.begin() + px.width * int(20 + line)}});
    Extent all = lit(px);
    EXPECT_GT(all.bottom, 20 + line);
    EXPECT_LT(all.bottom, 20 + 2 * line);
    EXPECT_NEAR((first.left + first.right) / 2.0, 150, 2);
    EXPECT_NEAR((all.left + all.right) / 2.0, 150, 2);
    // Five letters against one should come to about five times the ink; the bounds of 3 and 6
    // allow for the space between glyphs.
    EXPECT_LT(all.right - all.left, 6 * (first.right - first.left));
    EXPECT_GT(all.right - all.left, 3 * (first.right - first.left));
}

TEST(Canvas, TransformedTextTurnsAboutTheAnchor) {
    fresh_target(black, 300, 300);
    draw_set_font(Font::fonttitle);
    const double w = string_width("HHHH"), h = string_height("HHHH");
    draw_text_transformed(150, 150, "HHHH", 1, 1, 90);  // reads upward from the anchor
    // Turned counterclockwise, the width runs up from y = 150 to 150 - w, and the line height runs
    // right from x = 150 to 150 + h.
    Extent e = lit(read());
    EXPECT_NEAR(e.bottom, 150, 4);
    EXPECT_NEAR(e.top, 150 - w, 4);
    EXPECT_GE(e.left, 148);
    EXPECT_LE(e.right, 150 + h);

    // Doubled across: twice the ink, still starting at the anchor.
    fresh_target(black, 300, 300);
    // Needed after each fresh_target, which resets the font.
    draw_set_font(Font::fonttitle);
    draw_text(20, 150, "HHHH");
    const Extent plain = lit(read());
    fresh_target(black, 300, 300);
    draw_set_font(Font::fonttitle);
    draw_text_transformed(20, 150, "HHHH", 2, 1, 0);
    e = lit(read());
    EXPECT_NEAR(e.right - e.left, 2 * (plain.right - plain.left), 4);
    // Scaling starts at the anchor, so the gap before the first glyph doubles as well: ink
    // beginning 3 pixels in would begin 6 pixels in.
    EXPECT_NEAR(e.left - 20, 2 * (plain.left - 20), 2);
    EXPECT_EQ(e.top, plain.top);
}

TEST(Canvas, TextMeasuresWithoutATarget) {
    // Leaves the canvas without a target. Measuring must still work, drawing must do nothing, and
    // reading back must report failure.
    canvas().detach();
    ASSERT_FALSE(canvas().has_target());
    draw_set_font(Font::fontbutton);
    EXPECT_GT(string_width("Continue"), 50);
    draw_text(10, 10, "nothing to draw on");  // a no-op, not a crash
    draw_sprite(fx("fx_strip"), 0, 10, 10);
    Pixels px;
    EXPECT_FALSE(canvas().read_pixels(px));
}

TEST(Canvas, SavePngWritesAReadableImage) {
    fresh_target(black, 64, 48);
    // 65535 is full red and green, so yellow; it is saved as 0xFFFF00 with full alpha.
    draw_set_color(65535);
    draw_rectangle(8, 8, 16, 16, false);
    const fs::path path =
        fs::temp_directory_path() / ("cinder_canvas_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(canvas().save_png(path));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may return another pixel layout, so the surface is converted before its pixels
    // are read as 32-bit ARGB values.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 64);
    EXPECT_EQ(argb->h, 48);
    // The pitch is the length of a row in bytes, hence the division by 4 to index 32-bit pixels.
    auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]; };
    EXPECT_EQ(pixel(10, 10), 0xFFFFFF00u);
    EXPECT_EQ(pixel(20, 20), 0xFF000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    fs::remove(path);
}

TEST(Canvas, WindowRendererReadsBackWholeOutput) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video is already in use";
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, 640, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // 1280 x 720 fits into 640 x 480 at half size, which leaves (480 - 360) / 2 = 60 black rows
    // above and below.
    SDL_RenderSetLogicalSize(renderer, 1280, 720);  // letterboxed: 640 x 360 in the middle
    canvas().attach(renderer);
    // The state is set by hand, because fresh_target would replace the window's renderer with an
    // off-screen target.
    canvas().set_view_offset(0, 0);
    canvas().clear(black);
    draw_set_alpha(1);
    draw_set_color(255);
    draw_rectangle(0, 0, 1280, 720, false);
    // Less the origin of 4 the corner is at (640, 360); halved that is (320, 180), and the 60 rows
    // of the bar make it (320, 240). The 8 x 8 cell shrinks to 4 x 4.
    draw_sprite(fx("fx_strip"), 1, 644, 364);  // lands at window (320, 240), scaled by a half
    Pixels px;
    ASSERT_TRUE(canvas().read_pixels(px));
    // The size is that of the window's output, bars included, and not the logical 1280 x 720.
    EXPECT_EQ(px.width, 640);
    EXPECT_EQ(px.height, 480);
    EXPECT_EQ(rgb(px, 320, 10), black_px);  // the letterbox bar
    EXPECT_EQ(rgb(px, 100, 100), red_px);
    EXPECT_EQ(rgb(px, 321, 241), green_px);
    // Logical drawing still works after the read.
    draw_set_color(16711680);
    // The same logical rectangle must again fill the middle and leave the bar black, which fails
    // if reading back leaves the renderer's logical size or scale changed.
    draw_rectangle(0, 0, 1280, 720, false);
    ASSERT_TRUE(canvas().read_pixels(px));
    EXPECT_EQ(rgb(px, 100, 100), blue_px);
    EXPECT_EQ(rgb(px, 320, 10), black_px);
    // The test owns this renderer, so the canvas lets go of it before it is destroyed; otherwise a
    // later drawing would use a dead one.
    canvas().detach();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // Balances SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
