// The start-up logo screen and its hand-over to the loader, driven through the real game.
#include "frontend/objlogotext.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects/objcovers.hpp"
#include "effects/objpausepart.hpp"
#include "game/gamestate.hpp"
#include "platform/assets.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"

namespace cinder {
namespace {

// Colours are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF102030
// gives 16, 32 and 48. The top byte is ignored.
int red(uint32_t argb) { return (argb >> 16) & 255; }
int green(uint32_t argb) { return (argb >> 8) & 255; }
int blue(uint32_t argb) { return argb & 255; }
// The largest channel, so a low result means that all three channels are dark.
int brightest(uint32_t argb) { return std::max({red(argb), green(argb), blue(argb)}); }

TEST(LogoScreen, RunsItsTimelineThenHandsOverToTheLoader) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.start();
    ASSERT_EQ(room_name(), "logoroom");
    // The new-game values come first, so the logo's pause flag survives them.
    EXPECT_EQ(gs().heawen, 1);
    ASSERT_NE(first<objwhitepixel>(), nullptr);

    // The marks pin three separate ramps. Alpha gains 0.02 a step from step 16 and runs past 1,
    // reaching 1.20 at step 75. The line's scale gains 1.58 a step from step 27 and stops at step
    // 74: 1 + 48 * 1.58 = 76.84. Letters come every 4 steps from step 31, so the eighth appears at
    // 31 + 7 * 4 = 59.
    struct Mark {
        int step;
        double alpha, xscale;
        int letters;
    };
    const std::vector<Mark> marks = {
        {15, 0, 1, 0},        {16, 0.02, 1, 0},     {27, 0.24, 2.58, 0},  {30, 0.30, 7.32, 0},
        {31, 0.32, 8.90, 1},  {34, 0.38, 13.64, 1}, {35, 0.40, 15.22, 2}, {59, 0.88, 53.14, 8},
        {65, 1.00, 62.62, 8}, {74, 1.18, 76.84, 8}, {75, 1.20, 76.84, 8},
    };
    // Only marks[next] is compared with the current step, so the marks must stay in ascending
    // order. One out of order would never match and would silently block those after it.
    size_t next = 0;
    for (int s = 1; s <= 140; ++s) {
        h.step();
        ASSERT_EQ(room_name(), "logoroom") << "step " << s;
        // The fade object appears at step 86 and stays through step 140, and there must never be
        // two.
        EXPECT_EQ(count<objdeadzatemneni>(), s < 86 ? 0 : 1) << "step " << s;
        if (next < marks.size() && marks[next].step == s) {
            const Mark& m = marks[next++];
            const objwhitepixel* line = first<objwhitepixel>();
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->image_alpha, m.alpha, 1e-9) << "step " << s;
            EXPECT_NEAR(line->image_xscale, m.xscale, 1e-9) << "step " << s;
            EXPECT_EQ(first<objlogotext>()->str1, m.letters) << "step " << s;
        }
    }
    // Step 141 is the first one outside the logo room. Either following room is accepted.
    h.step();
    const std::string after = room_name();
    EXPECT_TRUE(after == "gamemenu" || after == "newcharacter") << after;
    EXPECT_EQ(count<objlogotext>(), 0);
    EXPECT_EQ(count<objdeadzatemneni>(), 0);
}

TEST(LogoScreen, ItsSoundPlaysWithSoundsOffAndNothingElseDoes) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    // Switched off before the logo text is created, so a sound made at creation is covered too.
    // Comparing the whole list also proves that the sound plays just once in 140 steps.
    gs().sounds = 0;
    instance_create<objlogotext>(640, 0);
    h.step(140);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"so_introzvuk"});
}

TEST(LogoScreen, TextHasABlackCopyThreePixelsRightAndDown) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("logoroom");
    h.step(60);  // all eight letters show from step 59
    // These instances are removed before one more step, so the frame read back is drawn without
    // them and they cannot disturb the pixel counts.
    destroy_all<objpauseflydirt>();
    destroy_all<objkruzok>();
    h.step();
    Pixels px;
    ASSERT_TRUE(canvas().read_pixels(px));
    const uint32_t ground = px.at(5, 5);  // the room's background, where nothing is drawn
    auto is_ground = [&](uint32_t c) {
        return std::abs(red(c) - red(ground)) < 4 && std::abs(green(c) - green(ground)) < 4 &&
               std::abs(blue(c) - blue(ground)) < 4;
    };
    // Keeps the black copy apart from the background. With a brightest channel of at least 13, a
    // pixel that passes is_ground has one of at least 10, so it can never count as black, which
    // needs less than 6.
    ASSERT_GT(brightest(ground), 12) << "the background must differ from black";

    // The text band: under the emblem, above the line.
    int white = 0, uncovered_below_right = 0, bare_above_left = 0, black = 0;
    // The diagonal lookups reach 3 pixels beyond this band, to x 297..982 and y 289..430.
    for (int y = 292; y < 428; ++y)
        for (int x = 300; x < 980; ++x) {
            const uint32_t c = px.at(x, y);
            if (brightest(c) < 6) ++black;
            // Tests the darkest channel, so only nearly pure white passes and blended letter edges
            // are left out.
            if (std::min({red(c), green(c), blue(c)}) < 250) continue;
            ++white;
            if (is_ground(px.at(x + 3, y + 3))) ++uncovered_below_right;
            if (is_ground(px.at(x - 3, y - 3))) ++bare_above_left;
        }
    // Without these two minimums an empty band would pass the zero check below.
    EXPECT_GT(white, 2000);
    EXPECT_GT(black, 500);
    // Wherever the white text lies, its black copy covers the pixel 3 right and 3 down.
    EXPECT_EQ(uncovered_below_right, 0);
    // The upper left side must show bare background, which an outline all round the letters would
    // not leave.
    EXPECT_GT(bare_above_left, 100);
}

TEST(LogoScreen, FadeCoversEverythingByItsEnd) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("logoroom");
    // Step 140 is the last one in this room; one more would change rooms and read the wrong
    // picture.
    h.step(140);
    ASSERT_EQ(room_name(), "logoroom");
    Pixels px;
    ASSERT_TRUE(canvas().read_pixels(px));
    int lit = 0;
    for (uint32_t c : px.argb)
        if (brightest(c) > 2) ++lit;
    EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace cinder
