// The dungeon roads: from the camp's "Bosses" button into each dungeon, walking the player by the joystick
// to its boss, shooting it dead with the fire key, taking the treasure and coming back to the camp with the
// gold; and the pause panel's "back to camp" from inside a dungeon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/objakolyta.hpp"
#include "enemies/objpoklad.hpp"
#include "game/gamestate.hpp"
#include "platform/geometry.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "roads.hpp"

namespace cinder {
namespace {

using namespace roads;

constexpr double stick_push = 100;  // how far from the joystick's centre the held pointer pushes
constexpr int walk_limit = 900;     // steps; the longest walk, across the second dungeon, takes about 300
constexpr int fight_limit = 300;    // steps of holding the fire key
constexpr double shoot_from = 230;  // below the boss, inside the 300 px that bullets hurt from

void prepared_save(Harness& h, double level, double gold) {
    std::ofstream out(h.save_dir() / "Save.sav", std::ios::binary);
    out << "[Save1]\nname=Ann\nlevel=" << level << "\npenize=" << gold << "\nsounds=1\n";
}

int shots(const std::vector<std::string>& played) {
    return times_played(played, "so_shot1") + times_played(played, "so_shot2") +
           times_played(played, "so_shot3");
}

// Holds the joystick pushed toward the room point (x, y), aimed anew each step, until the player stands
// within `near` px of it or `done` holds; lets go of it after. False when he never got there.
template <class Done>
bool walk_to(Harness& h, double x, double y, double near, Done done) {
    bool pressed = false, arrived = false;
    for (int n = 0; n < walk_limit; ++n) {
        const objplayer* p = first<objplayer>();
        if (!p) break;
        if (point_distance(p->x, p->y, x, y) <= near || done()) {
            arrived = true;
            break;
        }
        const double dir = point_direction(p->x, p->y, x, y);
        const double px = joystick_centre_x + lengthdir_x(stick_push, dir);
        const double py = joystick_centre_y + lengthdir_y(stick_push, dir);
        h.pointer_move(px, py);
        if (!pressed) h.pointer_press(px, py);
        pressed = true;
        h.step(1);
    }
    if (pressed) {
        const Vec2 at = h.world().input().pointer();
        h.pointer_release(at.x, at.y);
        h.step(1);
    }
    return arrived;
}
bool walk_to(Harness& h, double x, double y, double near) {
    return walk_to(h, x, y, near, [] { return false; });
}

// From the camp through the bosses screen into the dungeon of row `row` (0 to 3).
void enter_dungeon(Harness& h, int row) {
    tap(h, "objcapebutton");
    ASSERT_EQ(h.world().room(), "capemenu");
    EXPECT_EQ(times_played(h.sounds(), "so_shopopen"), 1);
    const std::string button = "objdung" + std::to_string(row + 1) + "button";
    tap(h, button.c_str());
    ASSERT_EQ(h.world().room(), "dung" + std::to_string(row + 1));
}

// A later launch at level 50 with 500 gold: each dungeon from the bosses screen, its boss shot dead by the
// player, the treasure taken, and the camp's entry saving the dungeon completed and its gold paid.
TEST(Roads, EachDungeonFromTheBossesScreenBossShotTreasureTakenBackToTheCampWithTheGold) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    prepared_save(h, 50, 500);
    h.start();
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
    const char* flags[] = {"dung1c", "dung2c", "dung3c", "dung4c"};
    double GameState::*const completed[] = {&GameState::dung1c, &GameState::dung2c, &GameState::dung3c,
                                            &GameState::dung4c};
    for (int row = 0; row < 4; ++row) {
        const std::string dungeon = "dung" + std::to_string(row + 1);
        SCOPED_TRACE(dungeon);
        h.sounds();
        enter_dungeon(h, row);
        EXPECT_EQ(gs().dialog, 100 + row);
        objakolyta* boss = first<objakolyta>();
        ASSERT_NE(boss, nullptr);
        const double bx = boss->x, by = boss->y;
        // Left with a few rifle shots' worth of hit points rather than its thousands, to keep the road short.
        boss->zivot = 45;
        // Level with the boss first, then straight up at it, so that the player faces it when he stops.
        ASSERT_TRUE(walk_to(h, bx, by + shoot_from + 40, 12));
        ASSERT_TRUE(walk_to(h, bx, by + shoot_from, 8));
        h.sounds();
        h.key_down(fire_key);
        for (int n = 0; n < fight_limit && boss->cyklus == 0; ++n) h.step(1);
        h.key_up(fire_key);
        ASSERT_EQ(boss->cyklus, 1) << "boss at " << boss->zivot;
        h.step(2);
        std::vector<std::string> played = h.sounds();
        EXPECT_GE(shots(played), 2);
        EXPECT_EQ(times_played(played, "so_levelup"), 1);  // the completion banner
        EXPECT_EQ(gs().*completed[row], 1);
        ASSERT_EQ(count<objpoklad>(), 1);
        const double before_treasure = gs().penize;  // with the gold of any zombie shot on the way

        // The treasure slides out from under the body; the player walks onto it.
        ASSERT_TRUE(walk_to(h, bx, by + shoot_from / 2, 4, [] { return count<objpoklad>() == 0; }));
        if (count<objpoklad>() != 0) {
            const objpoklad* t = first<objpoklad>();
            ASSERT_TRUE(walk_to(h, t->x, t->y, 4, [] { return count<objpoklad>() == 0; }));
        }
        EXPECT_EQ(count<objpoklad>(), 0);
        EXPECT_EQ(gs().penize, before_treasure + 1000 * (row + 1));
        const double gold = gs().penize;
        EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 1);

        // Back to the camp once the treasure has been gone for 200 steps.
        int steps_to_camp = 1;  // the step after the pickup, which let go of the joystick
        for (; steps_to_camp < room_wait_limit && h.world().room() == dungeon; ++steps_to_camp) h.step(1);
        ASSERT_EQ(h.world().room(), "gamemenu");
        EXPECT_GE(steps_to_camp, 200);
        EXPECT_LE(steps_to_camp, 202);
        h.step(2);
        const Saved s = saved(h);
        EXPECT_EQ(s.num("penize"), gold);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.num(flags[k]), k <= row ? 1 : 0) << flags[k];
        EXPECT_EQ(s.num("totalstarts"), 0);  // a dungeon counts no game start
        EXPECT_EQ(s.num("totalgiveups"), 0);
        EXPECT_EQ(s.num("totaldeaths"), 0);
    }
}

// A later launch at level 44: the fourth dungeon has no button and a tap at its place does nothing; the
// third is entered, paused from the corner, and given up from the panel, which the camp's save counts.
TEST(Roads, ADungeonAboveTheLevelIsRefusedAndTheGiveUpFromTheDungeonIsCounted) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    prepared_save(h, 44, 500);
    h.start();
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
    const double dialog_before = gs().dialog;
    tap(h, "objcapebutton");
    ASSERT_EQ(h.world().room(), "capemenu");
    EXPECT_EQ(count_by_name("objdung4button"), 0);
    tap_at(h, 1000, 540);  // where the fourth dungeon's button stands once it opens
    EXPECT_EQ(h.world().room(), "capemenu");
    EXPECT_EQ(gs().dialog, dialog_before);

    tap(h, "objdung3button");
    ASSERT_EQ(h.world().room(), "dung3");
    h.step(30);
    h.sounds();
    tap_at(h, 30, 30);  // the pause corner
    ASSERT_EQ(gs().heawen, 1);
    EXPECT_EQ(times_played(h.sounds(), "so_gamepause"), 1);
    h.step(25);  // the panel fades in
    tap_in_view(h, "objingamegiveupbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_EQ(h.world().room(), "gamemenu");
    h.step(2);
    const Saved s = saved(h);
    EXPECT_EQ(s.num("totalgiveups"), 1);
    EXPECT_EQ(s.num("totaldeaths"), 0);
    EXPECT_EQ(s.num("dung3c"), 0);
    EXPECT_EQ(s.num("penize"), 500);
    EXPECT_EQ(gs().heawen, 0);  // the camp clears the pause
}

}  // namespace
}  // namespace cinder
