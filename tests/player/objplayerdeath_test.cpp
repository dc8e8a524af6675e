// The player's death: the end-of-round room by map and by wild arrival code, leaving the room, one death
// counted, a pause ended, and no shot after the death begins.
#include "player/objplayerdeath.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

// Set gs() before calling this: the player reads the arrival code and his equipment when the room
// creates him. The returned reference is for use while that room is open.
objplayer& open_field(Harness& h, double width = 1280, double height = 720) {
    h.add_room("deathfield", {{"objplayer", 640, 400, {}}}, width, height);
    h.room("deathfield");
    return *first<objplayer>();
}

// Kills the player and runs the death to its end: returns the room it opened.
std::string die_and_wait(Harness& h, objplayer& p) {
    p.zivot = 0;
    // Steps one at a time so that it stops as soon as the room changes. If no room opens within
    // 200 steps it returns "deathfield", and the caller's comparison fails instead of the test
    // hanging.
    for (int k = 0; k < 200 && h.world().room() == "deathfield"; ++k) h.step(1);
    return h.world().room();
}

}  // namespace

TEST(PlayerDeath, OpensTheEndRoomOfTheMap) {
    struct Case {
        double chosenmap;
        const char* room;
    };
    const std::vector<Case> cases = {{0, "gamefinishedroom2"}, {1, "gamefinishedroom"},
                                     {2, "gamefinishedroom3"}, {3, "gamefinishedroom4"},
                                     {4, "gamefinishedroom5"}, {7, "gamefinishedroom2"},
                                     {-1, "gamefinishedroom2"}};  // damaged: map 0
    for (const Case& c : cases) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        // A wave game code, so chosenmap alone picks the room; the wild codes of the next test can
        // overwrite it.
        gs().dialog = 550;
        gs().chosenmap = c.chosenmap;
        objplayer& p = open_field(h);
        EXPECT_EQ(die_and_wait(h, p), c.room) << "chosenmap " << c.chosenmap;
        // The fallback to map 0 applies to the choice of room only: 7 opens gamefinishedroom2 and
        // is still 7 afterwards.
        EXPECT_EQ(gs().chosenmap, c.chosenmap);
    }
}

TEST(PlayerDeath, InTheWildTheArrivalCodeChoosesTheMap) {
    struct Case {
        double dialog, chosenmap_before, chosenmap_after;
        const char* room;
    };
    // Where a code sets the map, the value before differs from the value after, so an untouched
    // chosenmap would fail: 201 turns 4 into 1, 265 turns 1 into 3.
    const std::vector<Case> cases = {
        {200, 0, 1, "gamefinishedroom"},
        {201, 4, 1, "gamefinishedroom"},
        {250, 0, 1, "gamefinishedroom"},
        {252, 0, 1, "gamefinishedroom"},
        {260, 0, 3, "gamefinishedroom4"},
        {265, 1, 3, "gamefinishedroom4"},
        {270, 0, 2, "gamefinishedroom3"},
        {276, 0, 2, "gamefinishedroom3"},
        {280, 0, 2, "gamefinishedroom3"},
        // The other codes keep what their exit set.
        {290, 1, 1, "gamefinishedroom"},
        {288, 2, 2, "gamefinishedroom3"},
        {289, 2, 2, "gamefinishedroom3"},
        {310, 0, 0, "gamefinishedroom2"},
        {311, 0, 0, "gamefinishedroom2"},
        {330, 4, 4, "gamefinishedroom5"},
    };
    for (const Case& c : cases) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().dialog = c.dialog;
        gs().chosenmap = c.chosenmap_before;
        // Some arrival codes place him far from (640, 400), such as 250 at (1660, 1680). The
        // default 1280 by 720 room would leave him outside it, which is a death of its own.
        objplayer& p = open_field(h, 2600, 1800);
        EXPECT_EQ(die_and_wait(h, p), c.room) << "dialog " << c.dialog;
        EXPECT_EQ(gs().chosenmap, c.chosenmap_after) << "dialog " << c.dialog;
    }
}

TEST(PlayerDeath, CountsOneDeathHidesHimAndEndsAPause) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    objplayer& p = open_field(h);
    h.step(1);
    // Discards what was played up to here, the creation's sounds included, so that the list read
    // below belongs to the death.
    h.sounds();
    gs().heawen = 1;
    p.zivot = -3;
    h.step(1);
    ASSERT_EQ(count<objplayerdeath>(), 1);
    EXPECT_EQ(gs().heawen, 0);
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(gs().totaldeaths, 1);
    EXPECT_EQ(count_by_name("objdeadzatemneni"), 1);
    const std::vector<std::string> played = h.sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "so_playerdeath"), played.end());
    // His health is still -3 through these steps, so a death started anew on each of them would
    // show in both counts.
    h.step(40);
    EXPECT_EQ(count<objplayerdeath>(), 1);
    EXPECT_EQ(gs().totaldeaths, 1);
}

TEST(PlayerDeath, LeavingTheRoomKillsEvenAtFullHealthAndArmour) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    objplayer& p = open_field(h);
    h.step(1);
    p.armor = p.maxarmor = 100;
    // Far past the left edge, with y unchanged, while health is still full.
    p.x = -500;
    h.step(2);
    EXPECT_EQ(p.zivot, -1);
    EXPECT_EQ(p.armor, 0);
    EXPECT_EQ(count<objplayerdeath>(), 1);
}

// A player who dies in the middle of an attack fires nothing more, and his bullets in flight vanish.
TEST(PlayerDeath, NoShotAfterTheDeathBegins) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    objplayer& p = open_field(h);
    h.step(1);
    h.key_down(fire_key);
    h.step(1);
    h.key_up(fire_key);
    ASSERT_EQ(p.chodim, 0);  // in the attack
    const double ammo = p.ammo;
    // Without a bullet in flight here, the zero count at the end would prove nothing.
    ASSERT_GT(count_by_name("objplayerkulka270"), 0);
    p.zivot = 0;
    // This weapon fires every 17 steps while the key is held, so 20 steps outlast the attack he
    // died in.
    h.step(20);
    EXPECT_EQ(p.ammo, ammo);
    EXPECT_EQ(count_by_name("objplayerkulka270"), 0);
}

}  // namespace cinder
