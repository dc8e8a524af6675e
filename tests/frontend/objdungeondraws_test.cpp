// The bosses screen: which dungeons open at which level, and what each "Enter dungeon" sets and opens.
#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "tests/platform/taps.hpp"

namespace cinder {
namespace {

// The levels sit on both sides of each threshold: 7/8, 26/27, 43/44 and 49/50. Since `buttons` is
// a count and not a set, a case can only say that the dungeons open in order: at level 27 the
// value 2 means buttons 1 and 2 exist and 3 and 4 do not.
TEST(BossesScreen, EachDungeonOpensAtItsLevel) {
    struct Case {
        double level;
        int buttons;  // the first this many dungeons have their button
    };
    const Case cases[] = {{1, 0},  {7, 0},  {8, 1},  {26, 1}, {27, 2},
                          {43, 2}, {44, 3}, {49, 3}, {50, 4}, {60, 4}};
    const char* names[] = {"objdung1button", "objdung2button", "objdung3button", "objdung4button"};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        gs().level = c.level;
        // Reading the sounds empties the list, so what is read after the step belongs to this
        // entry of the screen and not to the case before.
        h.sounds();
        h.room("capemenu");
        h.step(1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(count_by_name(names[k]), k < c.buttons ? 1 : 0) << names[k];
            if (k < c.buttons) {
                EXPECT_EQ(first_by_name(names[k])->x, 1000);
                // The four rows come out at y 210, 320, 430 and 540, the points the next test
                // taps.
                EXPECT_EQ(first_by_name(names[k])->y, 210 + 110 * k);
            }
        }
        const auto played = h.sounds();
        // Stops here on an empty list, because front() on an empty vector is undefined.
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), "so_shopopen");
    }
}

TEST(BossesScreen, EnterDungeonSetsTheModeMapAndTreesAndOpensItsRoom) {
    struct Case {
        double y;
        double dialog, chosenmap, typstromu;
        const char* room;
    };
    const Case cases[] = {
        {210, 100, 1, 0, "dung1"},  // the tree kind stays as the camp left it
        {320, 101, 0, 1, "dung2"},
        {430, 102, 2, 1, "dung3"},
        {540, 103, 3, 2, "dung4"},
    };
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        GameState& g = gs();
        // Level 50 is the lowest at which all four buttons exist. The map starts at 4, which no
        // case expects, so an unchanged value cannot pass.
        g.level = 50;
        g.chosenmap = 4;
        g.typstromu = 0;
        g.vlna = 1;
        g.totalstarts = 0;
        h.room("capemenu");
        h.step(1);
        h.sounds();
        tap(h, 1000, c.y);
        EXPECT_EQ(h.world().room(), c.room);
        EXPECT_EQ(g.dialog, c.dialog);
        EXPECT_EQ(g.chosenmap, c.chosenmap);
        EXPECT_EQ(g.typstromu, c.typstromu);
        EXPECT_EQ(g.totalstarts, 0);  // a dungeon counts no game start
        EXPECT_EQ(g.vlna, 1);
        EXPECT_EQ(count_by_name("objakolyta"), 1);
        const auto played = h.sounds();
        // The empty check comes first so that front() is not called on an empty vector. Only the
        // first sound is looked at.
        EXPECT_TRUE(played.empty() || played.front() != "so_buttonhit2");  // no sound on release
    }
}

TEST(BossesScreen, ACompletedDungeonKeepsItsButton) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // Level 8 is the lowest that shows the first button, so nothing but the level keeps it there
    // once dung1c is set.
    gs().level = 8;
    gs().dung1c = 1;
    h.room("capemenu");
    h.step(1);
    EXPECT_EQ(count_by_name("objdung1button"), 1);
    tap(h, 1000, 210);
    EXPECT_EQ(h.world().room(), "dung1");
}

}  // namespace
}  // namespace cinder
