// The tower menu: kinds granted by level, choosing a kind, the upgrade's price, gold and timer gate, and
// "Nothing to upgrade!".
#include "defences/objtowersmenu.hpp"

#include <gtest/gtest.h>

#include <string>

#include "effects/objnotificationbanners.hpp"
#include "effects/objpetlevelupeffect.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "tests/platform/taps.hpp"

namespace cinder {
namespace {

// The upgrade presses of these tests all go to this point. It has to lie on the upgrade button as
// the room places it; a press beside the button would make the checks for a refused upgrade hold
// for the wrong reason.
constexpr double upgrade_x = 1130, upgrade_y = 420;

TEST(TowersMenu, OpeningTheScreenGrantsTheKindsByLevel) {
    struct Case {
        double level, had1, had2, have1, have2;
    };
    // Kind 1 comes at level 7 and kind 2 at 18, each tried one level below as well. The last row
    // has both kinds at level 3: opening the screen grants but never takes a kind back.
    const Case cases[] = {
        {6, 0, 0, 0, 0}, {7, 0, 0, 1, 0}, {17, 0, 0, 1, 0}, {18, 0, 0, 1, 1}, {3, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        // The level and the kinds already held must be in place before the room opens, as the
        // grant happens on opening.
        g.level = c.level;
        g.tower1have = c.had1;
        g.tower2have = c.had2;
        h.room("towersmenu");
        EXPECT_EQ(g.tower1have, c.have1);
        EXPECT_EQ(g.tower2have, c.have2);
    }
}

TEST(TowersMenu, AChoiceSetsTheKindOnlyWhenUnlockedAndAlwaysClicks) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.level = 10;  // the scout is granted, the guard is not
    h.room("towersmenu");
    const Instance* scout = first<objtower1button>();
    const Instance* guard = first<objtower2button>();
    h.sounds();
    tap_held(h, guard->x, guard->y);
    EXPECT_EQ(g.tower, 0);
    tap_held(h, scout->x, scout->y);
    EXPECT_EQ(g.tower, 1);
    // Two clicks for two presses: the locked guard sounds like the scout although it leaves the
    // choice at 0.
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 2);
    // The buttons need a step to show the new choice: picture 1 for the chosen one, 0 for the
    // others.
    h.step();
    EXPECT_EQ(scout->image_index, 1);
    EXPECT_EQ(first<objnotowerbutton>()->image_index, 0);
    const Instance* none = first<objnotowerbutton>();
    tap_held(h, none->x, none->y);
    EXPECT_EQ(g.tower, 0);
}

TEST(TowersMenu, AnUpgradeCostsFiveTimesTheLevelAndNeedsALevelBelowThePlayers) {
    struct Case {
        double player, kind, level, gold;
        bool upgraded;
        const char* line_after;
    };
    // The price is 5 times the present level: level 3 costs 15, and at level 4 the line asks for
    // 20. With player level 4 the same upgrade reaches the player's level, so the line turns to
    // the maximum. The third row is one gold short; the fourth has gold to spare but the tower is
    // not below the player.
    const Case cases[] = {{10, 1, 3, 15, true, "cost: 20"},
                          {4, 1, 3, 15, true, "maximum level"},
                          {10, 1, 3, 14, false, "cost: 15"},
                          {3, 1, 3, 500, false, "maximum level"},
                          {20, 2, 1, 5, true, "cost: 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.level));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.level = c.player;
        g.tower = c.kind;
        g.tower_kind(static_cast<int>(c.kind)).level = c.level;
        g.penize = c.gold;
        h.room("towersmenu");
        h.sounds();
        tap_held(h, upgrade_x, upgrade_y);  // the first press after opening is accepted at once
        const double lv = g.tower_kind(static_cast<int>(c.kind)).level;
        EXPECT_EQ(lv, c.upgraded ? c.level + 1 : c.level);
        EXPECT_EQ(g.penize, c.upgraded ? c.gold - 5 * c.level : c.gold);
        const auto played = h.sounds();
        EXPECT_EQ(times_played(played, "so_queststarted"), c.upgraded ? 1 : 0);
        EXPECT_EQ(times_played(played, "so_receivegold"), c.upgraded ? 1 : 0);
        EXPECT_EQ(count<objtowerlevelup>(), c.upgraded ? 1 : 0);
        EXPECT_EQ(count<objpetlevelupeffect>() > 0, c.upgraded);
        EXPECT_EQ(upgrade_price_line(g), c.line_after);
    }
}

TEST(TowersMenu, OneUpgradePer26StepsAndARefusedPressStartsNoWait) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.level = 50;
    g.tower = 1;
    g.tower1level = 1;
    g.penize = 1000;
    h.room("towersmenu");
    objupgradebutton* b = first<objupgradebutton>();
    // The timer starts at 50, past the 25 it has to exceed, which is why the first press after
    // opening needs no wait.
    EXPECT_EQ(b->timer, 50);
    tap_held(h, upgrade_x, upgrade_y);
    EXPECT_EQ(g.tower1level, 2);
    h.step(8);
    tap_held(h, upgrade_x, upgrade_y);  // 10 steps after: refused
    EXPECT_EQ(g.tower1level, 2);
    b->timer = 25;
    tap_held(h, upgrade_x, upgrade_y);  // the release finds 26, above 25
    EXPECT_EQ(g.tower1level, 3);
    // Refused for want of gold: the timer runs on, so the next press with gold is taken at once.
    b->timer = 30;
    // The gold has to go after the timer is set past its limit, so that the lack of gold is the
    // only reason left for a refusal.
    g.penize = 0;
    tap_held(h, upgrade_x, upgrade_y);
    EXPECT_GT(b->timer, 30);
    g.penize = 1000;
    tap_held(h, upgrade_x, upgrade_y);
    EXPECT_EQ(g.tower1level, 4);
}

TEST(TowersMenu, WithNoTowerPressesMakeOneBannerPer26StepsAndMoveNoGold) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.level = 20;
    g.tower = 0;
    g.penize = 77;
    h.room("towersmenu");
    // A held tap takes two steps, so five presses fit inside one wait: the first makes the banner,
    // the other four come too early.
    for (int k = 0; k < 5; ++k) tap_held(h, upgrade_x, upgrade_y);  // 10 steps
    EXPECT_EQ(count<objtowerlevelup>(), 1);
    // A petted of 3 is the banner's value for no tower chosen, as opposed to 1 or 2 for a kind.
    EXPECT_EQ(first<objtowerlevelup>()->petted, 3);
    EXPECT_EQ(g.penize, 77);
    EXPECT_EQ(upgrade_price_line(g), "no cost");
}

}  // namespace
}  // namespace cinder
