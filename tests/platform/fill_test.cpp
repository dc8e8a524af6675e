// The frame fills only what shows: sprite copies cut to the part of their frame that is not clear, the
// view's ground kept drawn in a layer, and the canvas's count of the pixels each frame fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/images.hpp"
#include "platform/room_draw.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

constexpr int fire = 96;  // keypad 0
constexpr double screen = double(interface_width) * interface_height;

void spare_fill(bool on) {
    canvas().trim_clear_margins(on);
    canvas().merge_whole_fills(on);
    keep_ground_drawn(on);
}

// A wave room in play: the ten-pellet weapon firing into the horde, effects at their highest.
void wave_room(Harness& h, const char* room) {
    h.world().globals().set("equipedweapon", Value(4));
    h.world().globals().set("effectsq", Value(2));
    h.world().globals().set("shadowsq", Value(2));
    h.world().globals().set("dialog", Value(550));
    h.room(room);
    if (Instance* p = first_by_name("objplayer")) p->set_var("nammo", Value(1e9));
    h.key_down(fire);
}

// Moves the player (and so the view that follows it) by (dx, dy) a step, turning back at the room's edges.
std::function<void(Harness&, int)> walk(double dx, double dy) {
    return [dx, dy](Harness& h, int step) {
        Instance* p = first_by_name("objplayer");
        if (!p) return;
        const double turn = (step / 60) % 2 ? -1 : 1;
        p->x += dx * turn;
        p->y += dy * turn;
        (void)h;
    };
}

struct Scene {
    const char* label;
    const char* room;
    std::function<void(Harness&, int)> each_step;  // before each step
    const char* next_room = nullptr;               // entered half-way through
};

constexpr int scene_steps = 160, shot_every = 20;

// The frames of a scene played from the same seed, read back every few steps.
std::vector<Pixels> play(const Scene& s, bool spare) {
    spare_fill(spare);
    std::vector<Pixels> shots;
    {
        Harness h;
        EXPECT_TRUE(h.ok()) << h.error();
        if (!h.ok()) return shots;
        wave_room(h, s.room);
        for (int k = 1; k <= scene_steps; ++k) {
            if (s.next_room && k == scene_steps / 2) wave_room(h, s.next_room);
            if (s.each_step) s.each_step(h, k);
            h.step();
            if (k % shot_every == 0) {
                Pixels px;
                EXPECT_TRUE(canvas().read_pixels(px));
                shots.push_back(std::move(px));
            }
        }
    }
    spare_fill(true);
    return shots;
}

// Cutting copies to what shows and keeping the ground drawn change no pixel on the off-screen target: the
// horde, its corpses, the glows and the HUD's overlay over a standing view, a view scrolling by whole pixels
// (the ground's layer drawing the strips that come into sight) and by parts of one (drawn straight), and a
// room change in between.
TEST(FillSpared, FramesAreThePixelsTheyWereWithEverythingDrawnWhole) {
    const std::vector<Scene> scenes = {
        {"standing", "room2", nullptr},
        {"scrolling by whole pixels", "room3", walk(9, 5)},
        {"scrolling by parts of a pixel", "room2", walk(3.5, -2.25)},
        {"a room change while scrolling", "room2", walk(-7, 11), "room5"},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.label);
        const std::vector<Pixels> whole = play(s, false);
        const std::vector<Pixels> spared = play(s, true);
        ASSERT_EQ(whole.size(), spared.size());
        for (size_t f = 0; f < whole.size(); ++f) {
            ASSERT_EQ(whole[f].argb.size(), spared[f].argb.size());
            int differ = 0, first = -1;
            for (size_t k = 0; k < whole[f].argb.size(); ++k)
                if (whole[f].argb[k] != spared[f].argb[k]) {
                    if (first < 0) first = int(k);
                    ++differ;
                }
            EXPECT_EQ(differ, 0) << "frame " << (f + 1) * shot_every << ", first at x "
                                 << first % whole[f].width << " y " << first / whole[f].width;
        }
    }
}

// Steps drawn unshown still keep the ground's layer up to the view (the view scrolling meanwhile) and put no
// pixel on the target: the layer's own clipping leaves the harness's empty clip rectangle in place.
TEST(FillSpared, UnshownStepsKeepTheLayerAndDrawNothing) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, "room3");
    const auto scroll = walk(6, 4);
    for (int k = 1; k <= 20; ++k) {
        scroll(h, k);
        h.step();
    }
    Pixels before, after;
    ASSERT_TRUE(canvas().read_pixels(before));
    for (int k = 21; k <= 60; ++k) {
        scroll(h, k);
        h.step_unshown();
    }
    ASSERT_TRUE(canvas().read_pixels(after));
    EXPECT_EQ(before.argb, after.argb);
    // Drawn again, the frame is the one drawn with the ground straight.
    h.world().draw();
    Pixels layered, straight;
    ASSERT_TRUE(canvas().read_pixels(layered));
    keep_ground_drawn(false);
    h.world().draw();
    keep_ground_drawn(true);
    ASSERT_TRUE(canvas().read_pixels(straight));
    EXPECT_EQ(layered.argb, straight.argb);
}

// The count of filled pixels: each call's area cut to the target, a clear one screen, a copy only the part
// of its frame that is not clear; and a wave room's frame fills less with the fill spared than without.
TEST(FillSpared, TheCanvasCountsThePixelsEachCallFills) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    canvas().set_view_offset(0, 0);
    struct Case {
        const char* label;
        std::function<void()> draw;
        double pixels;
    };
    const Sprite& overlay = sprites().get("sprhudoverlay");
    const std::vector<Case> cases = {
        {"a clear", [] {}, 0},
        {"a rectangle inside", [] { draw_rectangle(100, 100, 300, 150, false); }, 200 * 50},
        {"a rectangle half off the left", [] { draw_rectangle(-100, 0, 100, 10, false); }, 100 * 10},
        {"a rectangle off the target", [] { draw_rectangle(2000, 0, 2100, 10, false); }, 0},
        {"a line", [] { draw_line(0, 0, 30, 40); }, 50},
        {"the HUD overlay, clear in its middle", [&] { draw_sprite(overlay, 0, 0, 0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        draw_set_color(0xFFFFFF);
        draw_set_alpha(1);
        canvas().clear(0);
        c.draw();
        const double filled = canvas().filled_pixels() - screen;
        if (c.pixels >= 0) {
            EXPECT_DOUBLE_EQ(filled, c.pixels);
        } else {
            EXPECT_GT(filled, 0);
            EXPECT_LE(filled, 0.8 * screen) << "cut to the runs of its grid that show";
        }
    }

    // A faint copy is cut to the texels that can change a pixel at its alpha; strong, the same glow shows
    // its whole soft edge. Either way the pixels are those of the whole cell.
    const Sprite& glow = sprites().get("sprtorchlight");
    for (double alpha : {0.02, 1.0}) {
        SCOPED_TRACE(alpha);
        std::vector<Pixels> shots;
        std::vector<double> fills;
        for (bool spare : {false, true}) {
            canvas().trim_clear_margins(spare);
            canvas().clear(0x6080A0);
            draw_sprite_ext(glow, 0, 300, 200, 1, 1, 0, 0xFFFFFF, alpha);
            fills.push_back(canvas().filled_pixels() - screen);
            shots.emplace_back();
            ASSERT_TRUE(canvas().read_pixels(shots.back()));
        }
        canvas().trim_clear_margins(true);
        EXPECT_EQ(shots[0].argb, shots[1].argb);
        EXPECT_DOUBLE_EQ(fills[0], glow.width * glow.height);
        EXPECT_LT(fills[1], fills[0] * (alpha < 1 ? 0.8 : 1.0));
    }

    auto mean_fill = [&](bool spare) {
        spare_fill(spare);
        Harness wave;
        EXPECT_TRUE(wave.ok());
        wave_room(wave, "room3");
        double fill = 0;
        for (int k = 0; k < 60; ++k) {
            wave.step();
            fill += canvas().filled_pixels();
        }
        spare_fill(true);
        return fill / 60 / screen;
    };
    const double whole = mean_fill(false), spared = mean_fill(true);
    EXPECT_GT(whole, 2);
    EXPECT_LT(spared, whole * 0.75) << "whole " << whole << " screens, spared " << spared;
}

// Ground drawn ahead into a layer, for a room not shown yet, leaves the layer drawing the view as a layer
// drawn at once does: where the view starts where it was drawn ahead, where it starts elsewhere (the layer
// draws the strips it misses), and where only the top rows were drawn ahead. Nothing is drawn ahead while
// the room's tiles are not textures.
TEST(FillSpared, GroundDrawnAheadDrawsTheViewAsGroundDrawnAtOnce) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    const RoomData& room = *h.world().room_def("room2")->data;
    const double vx = 640, vy = 576;
    double fill = 0;  // of the last frame
    const auto frame = [&](GroundLayer& ground) {
        canvas().clear(0, true);
        ground.draw(room, vx, vy, interface_width, interface_height);
        fill = canvas().filled_pixels();
        Pixels px;
        EXPECT_TRUE(canvas().read_pixels(px));
        return px.argb;
    };
    {
        GroundLayer early;
        EXPECT_TRUE(early.prepare(room, vx, vy, interface_width, interface_height, 100)) << "the layer made";
        EXPECT_FALSE(early.prepare(room, vx, vy, interface_width, interface_height, 100));
        EXPECT_FALSE(early.holds(room)) << "drawn before its tiles were textures";
    }
    canvas().make_image_texture(room.tilesets.at(0).image);
    canvas().finish_textures_ahead();
    GroundLayer at_once;
    const std::vector<uint32_t> want = frame(at_once);
    const double fill_at_once = fill;
    struct Case {
        const char* label;
        double x, y;
        int rows;
        bool all;  // drawn by the first call
    };
    const Case cases[] = {
        {"the view it starts at", vx, vy, 100, true},
        {"a view three tiles right and two up", vx + 192, vy - 128, 100, true},
        {"the top three rows", vx, vy, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GroundLayer ahead;
        canvas().clear(0, true);
        EXPECT_TRUE(ahead.prepare(room, c.x, c.y, interface_width, interface_height, c.rows));
        EXPECT_TRUE(ahead.holds(room));
        EXPECT_EQ(ahead.prepare(room, c.x, c.y, interface_width, interface_height, 0), !c.all)
            << "a second call draws what is left";
        EXPECT_EQ(frame(ahead), want);
        if (c.x == vx && c.all) EXPECT_LT(fill, fill_at_once - screen / 2) << "the ground drawn again";
    }
}

// Hurt flashes over the view, one after another, are drawn as one fill: on the off-screen target the
// pixels are those of the flashes drawn one by one, to the bit, and the flashes fill one screen between
// them. A fill that covers only part of the view, or anything drawn between two flashes, keeps them apart.
TEST(FillSpared, FlashesOverTheViewAreOneFillOfTheSamePixels) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, "room2");
    h.step(40);  // the horde's blood and the glows under the flashes
    const std::vector<double> strengths = {0.1, 0.03, 0.07, 0.01, 0.1, 0.05};
    const auto flash = [](double alpha) {
        draw_set_color(0x1E22C0);
        draw_set_alpha(alpha);
        const double x = canvas().view_x(), y = canvas().view_y();
        draw_rectangle(x - 250, y - 250, x + 1670, y + 1030, false);
    };
    struct Case {
        const char* label;
        std::function<void()> draw;
        int screens_spared;  // whole-view fills merged away
    };
    const std::vector<Case> cases = {
        {"one flash", [&] { flash(0.1); }, 0},
        {"two flashes", [&] { flash(0.1), flash(0.04); }, 1},
        {"six flashes",
         [&] {
             for (double a : strengths) flash(a);
         },
         5},
        {"a fill short of the view's edge between two flashes",
         [&] {
             flash(0.1);
             draw_rectangle(canvas().view_x(), canvas().view_y(), canvas().view_x() + 1279,
                            canvas().view_y() + 719, false);
             flash(0.1);
         },
         0},
        {"a line between two pairs of flashes",
         [&] {
             flash(0.1), flash(0.08);
             draw_set_alpha(1);
             draw_line(canvas().view_x() + 10, canvas().view_y() + 10, canvas().view_x() + 600,
                       canvas().view_y() + 400);
             flash(0.05), flash(0.02);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Pixels> shots;
        std::vector<double> fills;
        for (bool merge : {false, true}) {
            canvas().merge_whole_fills(merge);
            h.world().draw();
            const double ground = canvas().filled_pixels();
            c.draw();
            canvas().flush();
            fills.push_back(canvas().filled_pixels() - ground);
            shots.emplace_back();
            ASSERT_TRUE(canvas().read_pixels(shots.back()));
        }
        canvas().merge_whole_fills(true);
        draw_set_alpha(1);
        EXPECT_EQ(shots[0].argb, shots[1].argb);
        EXPECT_NEAR(fills[0] - fills[1], c.screens_spared * screen, 1);
    }

    // The game's own flashes: several at once in play draw the frame they drew one by one.
    for (double a : strengths)
        if (Instance* box = create_by_name("objbloodbox", 0, 0)) box->set_var("image_alpha", Value(a));
    std::vector<Pixels> frames;
    for (bool merge : {false, true}) {
        canvas().merge_whole_fills(merge);
        frames.push_back(drawn(h));
    }
    canvas().merge_whole_fills(true);
    EXPECT_EQ(frames[0].argb, frames[1].argb);
}

// A packed strip (each frame stored as its part that shows, at its place in the frame) is cut within that
// part: large frames to the runs of their grid, faint copies to the texels that can change a pixel, a frame
// reaching its cell's edge and an empty one too, every copy drawing the pixels it draws whole.
TEST(FillSpared, APackedStripIsCutWithinEachFramesStoredPart) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    canvas().set_view_offset(0, 0);
    const std::filesystem::path svg =
        std::filesystem::temp_directory_path() / ("cinder_packed_" + std::to_string(::getpid()) + ".svg");
    // Frame 0: two marks in opposite corners with clear ground between; frame 1: nothing; frame 2: a faint
    // wash with a solid dot, against the cell's right edge.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="64">)"
                       << R"(<circle cx="20" cy="46" r="6" fill="#d04020"/>)"
                       << R"(<rect x="42" y="8" width="12" height="10" fill="#2060c0" opacity="0.7"/>)"
                       << R"(<rect x="150" y="20" width="42" height="30" fill="#40a040" opacity="0.05"/>)"
                       << R"(<circle cx="170" cy="36" r="4" fill="#f0f0f0"/></svg>)";
    std::string why;
    Picture p = make_picture(svg.string(), 192, 64, 3, why);
    ASSERT_EQ(p.cells.size(), 3u) << "the strip is packed " << why;
    EXPECT_GT(p.cells[0].place_x, 0);
    p.free();
    const Sprite s{"packed_fill_test", svg.string(), 3, 64, 64, 32, 32, {}, false};
    struct Case {
        const char* label;
        double frame, x, y, xs, ys, angle, alpha;
        bool spares;  // fills less cut than whole
    };
    const std::vector<Case> cases = {
        {"large frame, plain", 0, 200, 150, 1, 1, 0, 1, true},
        {"large frame, off the whole pixel", 0, 200.5, 150.25, 1, 1, 0, 1, true},
        {"large frame, mirrored", 0, 200, 150, -1, 1, 0, 1, false},
        {"large frame, scaled", 0, 200, 150, 2, 1.5, 0, 1, false},
        {"large frame, turned", 0, 200, 150, 1, 1, 30, 1, false},
        {"empty frame", 1, 200, 150, 1, 1, 0, 1, false},
        {"faint wash at the edge", 2, 200, 150, 1, 1, 0, 0.02, true},
        {"strong wash at the edge", 2, 200, 150, 1, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Pixels> shots;
        std::vector<double> fills;
        for (bool spare : {false, true}) {
            canvas().trim_clear_margins(spare);
            // Drawn in three frames running: a transformed copy seen in two is made between frames and kept.
            for (int repeat = 0; repeat < 3; ++repeat) {
                canvas().make_kept_copies(SIZE_MAX);
                canvas().clear(0x6080A0);
                draw_sprite_ext(s, c.frame, c.x, c.y, c.xs, c.ys, c.angle, 0xFFFFFF, c.alpha);
            }
            fills.push_back(canvas().filled_pixels() - screen);
            shots.emplace_back();
            ASSERT_TRUE(canvas().read_pixels(shots.back()));
        }
        canvas().trim_clear_margins(true);
        EXPECT_EQ(shots[0].argb, shots[1].argb);
        EXPECT_LE(fills[1], fills[0]);
        if (c.spares) {
            EXPECT_LT(fills[1], fills[0]);
        }
    }
    std::filesystem::remove(svg);
}

}  // namespace
}  // namespace cinder
