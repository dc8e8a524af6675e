// Roads through the whole game: each test starts the real game at its first room and plays on only by
// pointer presses at the buttons' places and dialog answers, checking the rooms passed, the save file after
// each save and the sounds that mark the way.
#include "roads.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

using namespace roads;

TEST(Roads, FirstLaunchThroughTheLogoAndTheNamePromptToTheCampWithTheNameSaved) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    first_launch(h);
}

// "fight!" on each map row, top to bottom, then death and "Continue": every round is counted in the save the
// end-of-round room writes, and the camp's entry saves it again.
TEST(Roads, FightOnEachMapDieAndContinueBackToTheCampWithTheRoundSaved) {
    struct Map {
        double row_top;
        double chosenmap;
        const char* wave_room;
        const char* end_room;
    };
    const Map maps[] = {{244, 4, "room5", "gamefinishedroom5"},
                        {294, 0, "room2", "gamefinishedroom2"},
                        {344, 1, "room1", "gamefinishedroom"},
                        {394, 2, "room4", "gamefinishedroom3"},
                        {444, 3, "room3", "gamefinishedroom4"}};
    constexpr double row_middle_x = 1122, row_half_height = 25;
    constexpr int steps_alive = 60;
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    first_launch(h);
    double rounds = 0;
    for (const Map& m : maps) {
        SCOPED_TRACE(m.wave_room);
        h.pointer_move(row_middle_x, m.row_top + row_half_height);
        h.step(1);
        ASSERT_EQ(gs().chosenmap, m.chosenmap);
        tap(h, "objgogamebutton");
        ASSERT_EQ(h.world().room(), m.wave_room);
        rounds += 1;
        h.step(steps_alive);
        ASSERT_EQ(h.world().room(), m.wave_room);
        // Hit points set to none rather than waiting for the zombies' bites, to keep the road short.
        objplayer* player = first<objplayer>();
        ASSERT_NE(player, nullptr);
        h.sounds();
        player->zivot = 0;
        std::vector<std::string> passed;
        ASSERT_TRUE(reach(h, m.end_room, &passed));
        EXPECT_EQ(passed, (std::vector<std::string>{m.end_room}));
        EXPECT_EQ(times_played(h.sounds(), "so_playerdeath"), 1);
        h.step(2);
        {
            const Saved s = saved(h);
            EXPECT_EQ(s.str("name"), "Ann");
            EXPECT_EQ(s.num("totalstarts"), rounds);
            EXPECT_EQ(s.num("totaldeaths"), rounds);
            EXPECT_EQ(s.num("chosenmap"), m.chosenmap);
        }
        tap(h, "objgamestatsfinishedbutton");
        EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
        ASSERT_TRUE(reach(h, "gamemenu"));
        h.step(2);
        EXPECT_EQ(saved(h).num("totaldeaths"), rounds);
    }
}

// A later launch with gold and level in the save: the gunsmith and the armoury from the camp's equipment
// slots, a buy and an equip in each, a buy the level refuses, and the camp's entry saves what was bought.
TEST(Roads, TheShopsFromTheCampBuyAndEquipAndTheCampSavesThePurchases) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    {
        std::ofstream out(h.save_dir() / "Save.sav", std::ios::binary);
        out << "[Save1]\nname=Ann\nlevel=10\npenize=500\nsounds=1\n";  // a missing key reads as sound off
    }
    h.start();
    std::vector<std::string> passed;
    ASSERT_TRUE(reach(h, "gamemenu", &passed));
    EXPECT_EQ(passed, (std::vector<std::string>{"gamemenu"}));  // the loading room leaves at once
    EXPECT_EQ(gs().penize, 500);
    h.sounds();

    tap(h, "objinvisgunsmithbutton");  // the hot-spot over the camp's weapon slot
    ASSERT_EQ(h.world().room(), "weaponry");
    h.sounds();
    tap(h, "objrifle2button");  // "brutal rifle" wants level 16
    EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 0);
    EXPECT_EQ(gs().penize, 500);
    EXPECT_EQ(gs().equipedweapon, 0);
    tap(h, "objrifle1button");  // "rusty rifle": 190 gold from level 5
    const std::vector<std::string> bought = h.sounds();
    EXPECT_EQ(times_played(bought, "so_receivegold"), 1);
    EXPECT_EQ(times_played(bought, "so_buttonhit2"), 1);
    EXPECT_EQ(gs().penize, 310);
    EXPECT_EQ(gs().equipedweapon, 1);
    tap(h, "objbackbutton");
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("penize"), 310);
        EXPECT_EQ(s.num("weap1own"), 1);
        EXPECT_EQ(s.num("equipedweapon"), 1);
    }

    tap(h, "objinvisarmorbutton");  // the hot-spot over the armour slot
    ASSERT_EQ(h.world().room(), "armory");
    tap(h, "objarmor1button");  // "cloth armor": 150 gold from level 3
    EXPECT_EQ(gs().penize, 160);
    EXPECT_EQ(gs().equipedarmor, 1);
    tap(h, "objarmor0button");  // owned from the start: equipped again for nothing
    EXPECT_EQ(gs().penize, 160);
    EXPECT_EQ(gs().equipedarmor, 0);
    tap(h, "objbackbutton");
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("penize"), 160);
        EXPECT_EQ(s.num("armor1own"), 1);
        EXPECT_EQ(s.num("equipedarmor"), 0);
        EXPECT_EQ(s.num("equipedweapon"), 1);
    }
}

}  // namespace
}  // namespace cinder
