// The camp menu's drawing: the map rows shaded by the chosen map, and the level bar with its badges and
// title.
#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// The map rows, top to bottom: top edge and map index.
struct Row {
    double top;
    int map;
};
constexpr Row rows[] = {{244, 4}, {294, 0}, {344, 1}, {394, 2}, {444, 3}};
constexpr double row_height = 50;

// The level bar.
constexpr int bar_x = 1048, bar_y = 582, bar_w = 148, bar_h = 15;

double luminance(const Pixels& p, int x, int y) {
    const uint32_t c = p.at(x, y);
    return (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3.0;
}

// The ember orange of the experience fill.
bool is_fill(uint32_t c) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return r > 180 && g > 80 && g < 170 && b < 90;
}

// The badges' brass ring, just above each badge's centre.
constexpr int badge_left_x = 1014, badge_middle_x = 1122, badge_ring_y = 565;
bool is_brass(uint32_t c) {
    const int r = (c >> 16) & 255, b = c & 255;
    return r > 110 && r > b + 30;
}

// Columns of the level panel's title that hold white text.
int title_width(const Pixels& p) {
    int columns = 0;
    for (int x = 975; x < 1270; ++x)
        for (int y = 518; y < 546; ++y)
            if (luminance(p, x, y) > 200) {
                ++columns;
                break;
            }
    return columns;
}

// The camp's drawing, read back after a few steps.
Pixels camp_pixels(Harness& h) {
    h.step(2);
    Pixels p;
    EXPECT_TRUE(canvas().read_pixels(p));
    return p;
}

}  // namespace

TEST(CampMenu, UnchosenOddRowsAreDarkAndTheChosenRowIsLit) {
    enum Shade { dark, plain, lit };
    for (int chosen = 0; chosen < 5; ++chosen) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().chosenmap = chosen;
        h.room("gamemenu");
        const Pixels p = camp_pixels(h);
        // Each row's right end (clear of icon and name) against a row that never darkens and is not chosen.
        auto at = [&](int k) { return luminance(p, 1255, static_cast<int>(rows[k].top + row_height / 2)); };
        const double reference = chosen == 0 ? at(3) : at(1);
        for (int k = 0; k < 5; ++k) {
            const double l = at(k);
            const Shade seen = l < 0.75 * reference ? dark : l > 1.3 * reference ? lit : plain;
            const Shade expected = rows[k].map == chosen ? lit : k % 2 == 0 ? dark : plain;
            EXPECT_EQ(seen, expected) << "chosenmap " << chosen << ", row " << k + 1;
        }
    }
}

TEST(CampMenu, AMapNumberNoMapHasShowsAndStartsMapZero) {
    auto camp = [](double chosenmap, std::string* fight_room) {
        Harness h;
        EXPECT_TRUE(h.ok()) << h.error();
        gs().chosenmap = chosenmap;
        h.room("gamemenu");
        const Pixels p = camp_pixels(h);
        const Instance* fight = first_by_name("objgogamebutton");
        EXPECT_NE(fight, nullptr);
        if (fight) {
            h.pointer_press(fight->x, fight->y);
            h.pointer_release(fight->x, fight->y);
            h.step(2);  // the press acts in the first step, the release in the second
        }
        *fight_room = h.world().room();
        return p;
    };
    std::string map0_room;
    const Pixels map0 = camp(0, &map0_room);
    EXPECT_EQ(map0_room, "room2");
    // From an edited save: just past the last map, further past it, and below the first.
    for (double chosenmap : {5.0, 7.0, -1.0, -3.0}) {
        std::string room;
        const Pixels p = camp(chosenmap, &room);
        EXPECT_TRUE(p.argb == map0.argb) << "chosenmap " << chosenmap << ": the camp differs from map 0's";
        EXPECT_EQ(room, "room2") << "chosenmap " << chosenmap;
    }
}

TEST(CampMenu, ExperienceFillsTheLevelBarUntilLevelFifty) {
    struct Case {
        double level, expe, maxexpe;
        int fill;
    };
    for (const Case c :
         {Case{3, 10, 20, 74}, Case{3, 0, 20, 0}, Case{49, 20, 20, 148}, Case{50, 10, 20, 0}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().level = c.level;
        gs().expe = c.expe;
        gs().maxexpe = c.maxexpe;
        h.room("gamemenu");
        const Pixels p = camp_pixels(h);
        int fill = 0;
        for (int x = bar_x; x < bar_x + bar_w; ++x) fill += is_fill(p.at(x, bar_y + bar_h / 2)) ? 1 : 0;
        EXPECT_NEAR(fill, c.fill, 1) << "level " << c.level << " expe " << c.expe;
        // Two badges and "level progress" below 50; one badge in the middle and the shorter "level" at 50.
        const bool top = c.level >= 50;
        EXPECT_EQ(is_brass(p.at(badge_left_x, badge_ring_y)), !top);
        EXPECT_EQ(is_brass(p.at(badge_middle_x, badge_ring_y)), top);
        EXPECT_EQ(title_width(p) < 100, top) << title_width(p);
    }
}
