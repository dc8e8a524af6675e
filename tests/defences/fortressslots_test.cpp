// The fortress editor's fixed objects: slots opening by level, the buttons' frames and icons, the locked
// slot's stored piece, the hint's lines and the panel's title.
#include "defences/fortressslots.hpp"

#include <gtest/gtest.h>

#include <string>

#include "defences/fortresspieces.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// The sum says how many of the names family1 to familyN have an instance, not which ones. At level
// 7 the barricades' eight names add up to 3.
int open_slots(const char* family, int n) {
    int open = 0;
    for (int k = 1; k <= n; ++k) open += count_by_name(family + std::to_string(k));
    return open;
}

TEST(FortressSlots, SlotsOpenByLevelAndLockedOnesShowAPlaceholder) {
    struct Case {
        double level;
        int towers, barricades;
    };
    // Pairs such as 6 and 7, or 45 and 46, sit on either side of an opening level, so a threshold
    // moved by one fails a row.
    const Case cases[] = {{1, 0, 0},  {2, 0, 1},  {6, 0, 3},  {7, 1, 3},  {9, 1, 4},  {14, 2, 4},
                          {21, 3, 5}, {23, 3, 6}, {32, 4, 6}, {42, 4, 7}, {45, 4, 7}, {46, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().level = c.level;
        // No step runs between entering the room and the counts, so the slots are settled by the
        // room's entry and the level has to be set before it.
        h.room("fortressmenu");
        EXPECT_EQ(open_slots("objfortresstower", 4), c.towers);
        EXPECT_EQ(open_slots("objfortressbarricade", 8), c.barricades);
        // Four tower slots and eight barricade slots make 12, and each one not open holds one
        // placeholder: at level 7 that is 12 - 1 - 3 = 8.
        EXPECT_EQ(count<objunknownbutton>(), 12 - c.towers - c.barricades);
    }
}

TEST(FortressSlots, AStoredPieceShowsEvenInALockedSlotAndItsButtonsFrameFollowsIt) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    // Level 7 opens tower slot 1 and barricade slots 1 to 3, which leaves barricade 2 open but
    // empty, to set against barricade 1.
    g.level = 7;
    g.tower = 2;
    g.tower4used = 1, g.tower4x = 0, g.tower4y = 150;  // slot 4 opens at 32
    g.barricade1used = 1, g.barricade1x = 150, g.barricade1y = 0;
    h.room("fortressmenu");
    h.step();
    EXPECT_EQ(count<objtower4option>(), 1);
    EXPECT_EQ(count_by_name("objfortresstower4"), 0);
    const Instance* b1 = first_by_name("objfortressbarricade1");
    const Instance* b2 = first_by_name("objfortressbarricade2");
    ASSERT_TRUE(b1 && b2);
    // Frame 1 marks a slot whose piece is out, frame 0 one whose piece is not.
    EXPECT_EQ(b1->image_index, 1);
    EXPECT_EQ(b2->image_index, 0);
    EXPECT_EQ(b1->x, 40);
    EXPECT_EQ(b1->y, 270);
    EXPECT_DOUBLE_EQ(b1->image_xscale, 1.5);
    // The icon follows g.tower, here 2, and not the slot number in the button's name.
    EXPECT_EQ(first_by_name("objfortresstower1")->sprite_name(), "sprtower2icon");
    // A secondary press on an empty slot's button changes nothing.
    h.pointer_secondary(190, 310);
    h.step();
    EXPECT_EQ(g.barricade2used, 0);
    EXPECT_EQ(count<objbarricade2option>(), 0);
    // A second press on a slot whose piece is out only clicks.
    h.sounds();
    h.pointer_press(80, 310);
    h.step();
    EXPECT_EQ(count<objbarricade1option>(), 1);
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1);
}

TEST(FortressSlots, ThePlaceholderLightsUnderThePointerAndDoesNothingElse) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().level = 1;
    h.room("fortressmenu");
    h.sounds();
    h.pointer_move(80, 200);
    h.step();
    // Level 1 opens nothing, so there are twelve placeholders, and the test relies on first<>
    // returning the one at (80, 200).
    const objunknownbutton* u = first<objunknownbutton>();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->image_index, 1);
    h.pointer_press(80, 200);
    h.step();
    h.pointer_release(80, 200);
    h.step();
    // The pointer has not moved, yet the frame is back at 0 after the release, so the light does
    // not depend on position alone.
    EXPECT_EQ(u->image_index, 0);
    EXPECT_EQ(count<objtower1option>(), 0);
    const auto played = h.sounds();
    EXPECT_EQ(times_played(played, "so_buttonhit1") + times_played(played, "so_buttonhit2"), 0);
}

TEST(FortressSlots, TheHintTogglesItsTwoLines) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().level = 50;
    h.room("fortressmenu");
    objhint* hint = first<objhint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hit, 0);
    EXPECT_DOUBLE_EQ(hint->image_speed, 0.3);
    // Starting from hit 0, the first full tap must give 1 and the second 0. Press and release each
    // get their own step.
    for (double expected : {1.0, 0.0}) {
        h.pointer_press(hint->x, hint->y);
        h.step();
        h.pointer_release(hint->x, hint->y);
        h.step();
        EXPECT_EQ(hint->hit, expected);
    }
}

}  // namespace
}  // namespace cinder
