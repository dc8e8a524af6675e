// The player in a play room: his set-up at creation, walking and facing by the joystick, moving to contact
// with solids, the weapons' magazines, reloads and rhythm of fire, the fire key's gate, the mine and
// barricade cooldowns, and the armour.
#include "player/objplayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/assets.hpp"
#include "platform/harness.hpp"
#include "platform/log.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

namespace cinder {

// A solid wall for the walking tests: a box 16 px wide and 320 px high from its position.
class playertestwall : public Instance {};
namespace {
const Registrar<playertestwall> registered_wall("playertestwall",
                                                [](TypeBuilder<playertestwall>& t) { t.solid(); });
const Sprite& wall_mask() {
    static const Sprite s = [] {
        Sprite w;
        w.name = "playertestwallmask";
        w.width = 16;
        w.height = 320;
        w.shape = Shape::box(0, 0, 16, 320);
        return w;
    }();
    return s;
}

// The same wall with its origin at its centre, as the game's obstacles have theirs inside their footprint.
const Sprite& centred_wall_mask() {
    static const Sprite s = [] {
        Sprite w = wall_mask();
        w.name = "playertestcentredwallmask";
        w.origin_x = 8;
        w.origin_y = 160;
        return w;
    }();
    return s;
}

constexpr double start_x = 640, start_y = 400;

// Opens a 1280 x 720 room whose only placed instance is the player at (start_x, start_y).
objplayer& open_field(Harness& h) {
    h.add_room("playerfield", {{"objplayer", start_x, start_y, {}}});
    h.room("playerfield");
    objplayer* p = first<objplayer>();
    EXPECT_NE(p, nullptr);
    return *p;
}

void walk(objplayer& p, double dir) {
    gs().dir = dir;
    p.act = 1;
}

bool known(const char* type) { return types().find(type) != nullptr; }

// The fire key: the keypad's 0.
constexpr int fire_key_code = 96;

TEST(Player, CreationSetsUpTheRound) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().heawen = 1;
    gs().equipedweapon = 2;
    gs().dialog = 550;
    objplayer& p = open_field(h);
    EXPECT_EQ(gs().heawen, 0);
    EXPECT_EQ(p.zivot, 100);
    EXPECT_EQ(p.maxzivot, 100);
    EXPECT_EQ(p.weapon, 2);
    EXPECT_EQ(p.ammo, 20);
    EXPECT_EQ(p.nammo, 24);
    EXPECT_EQ(p.chodim, 1);
    EXPECT_EQ(p.mamminu, 1);
    EXPECT_EQ(p.mambarikadu, 1);
    EXPECT_EQ(p.direction, 270);
    EXPECT_EQ(p.sprite_name(), "playerstand270b");
    EXPECT_TRUE(h.world().view(0).visible);
    EXPECT_FALSE(h.world().view(1).visible);
    EXPECT_EQ(times_played(h.sounds(), "so_wavefinished"), 1);
    EXPECT_EQ(count_by_name("objshotbutton"), 1);
    EXPECT_EQ(count_by_name("objjoystick"), 1);

    // The wind starts at the first step and is restarted within a step of being stopped.
    h.step();
    EXPECT_TRUE(sound_is_playing("so_windloop"));
    sound_stop("so_windloop");
    h.step();
    EXPECT_TRUE(sound_is_playing("so_windloop"));
}

TEST(Player, ArmourByEquippedArmour) {
    struct Case {
        double equipped, armor, maxarmor;
    };
    const Case cases[] = {{0, 0, 100}, {1, 25, 25}, {2, 50, 50}, {3, 75, 75}, {4, 100, 100}, {9, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().equipedarmor = c.equipped;
        objplayer& p = open_field(h);
        EXPECT_EQ(p.armor, c.armor);
        EXPECT_EQ(p.maxarmor, c.maxarmor);
    }
}

TEST(Player, WildArrivalCodePlacesHimAndOtherModesLeaveHimWhereTheRoomPutHim) {
    struct Case {
        double dialog, x, y;
    };
    const Case cases[] = {{201, 210, 110},
                          {250, 1660, 1680},
                          {330, 100, 1718},
                          {200, start_x, start_y},
                          {550, start_x, start_y}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().dialog = c.dialog;
        objplayer& p = open_field(h);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

// The fortress layout is rebuilt around him in a wave game only: eight slots, two of each facing code, each
// at the player's place minus its offsets, the code naming the barricade built, all put down silently.
TEST(Player, WaveGameRebuildsTheBarricadesOfTheLayout) {
    struct Slot {
        double code, x, y;
        const char* type;
    };
    const Slot slots[8] = {{0, 200, 0, "objbarikada180"}, {0, 200, 120, "objbarikada180"},
                           {1, 0, -200, "objbarikada90"}, {1, 120, -200, "objbarikada90"},
                           {2, -200, 0, "objbarikada0"},  {2, -200, 120, "objbarikada0"},
                           {3, 0, 200, "objbarikada270"}, {3, 120, 200, "objbarikada270"}};
    for (double mode : {550.0, 100.0}) {
        SCOPED_TRACE(mode);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.dialog = mode;
        for (int n = 1; n <= 8; ++n) {
            auto slot = g.barricade_slot(n);
            slot.used = 1, slot.smer = slots[n - 1].code, slot.x = slots[n - 1].x, slot.y = slots[n - 1].y;
        }
        open_field(h);
        const int built = mode == 550 ? 2 : 0;
        for (const char* type : {"objbarikada0", "objbarikada90", "objbarikada180", "objbarikada270"})
            EXPECT_EQ(count_by_name(type), built) << type;
        if (mode != 550) continue;
        for (const Slot& s : slots) {
            bool found = false;
            world().each(type_by_name(s.type),
                         [&](Instance& b) { found |= b.x == start_x - s.x && b.y == start_y - s.y; });
            EXPECT_TRUE(found) << s.type << " " << s.x << "," << s.y;
        }
        EXPECT_EQ(g.barricades, 8);
        EXPECT_EQ(g.lastbarricades, 8);
        EXPECT_FALSE(sound_is_playing("so_buildsound"));
    }
}

// A damaged layout: a slot whose offsets are no numbers or whose code names no facing builds nothing and says
// so in one line; the other slots are built.
TEST(Player, ADamagedLayoutSlotBuildsNothingAndTheOthersStand) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.dialog = 550;
    const double nan = std::nan(""), inf = INFINITY;
    struct Slot {
        double code, x, y;
    };
    const Slot slots[8] = {{0, nan, 0},   {1, 0, inf},  {4, 0, 200}, {-1, 0, 200},
                           {1.5, 0, 200}, {2, -200, 0}, {3, 0, 200}, {1, 0, -200}};
    for (int n = 1; n <= 8; ++n) {
        auto slot = g.barricade_slot(n);
        slot.used = 1, slot.smer = slots[n - 1].code, slot.x = slots[n - 1].x, slot.y = slots[n - 1].y;
    }
    log_capture(true);
    open_field(h);
    const auto lines = log_take();
    log_capture(false);
    const auto layout_lines = std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("fortress layout"); });
    EXPECT_EQ(layout_lines, 5);
    EXPECT_EQ(count_by_name("objbarikada0"), 1);
    EXPECT_EQ(count_by_name("objbarikada270"), 1);
    EXPECT_EQ(count_by_name("objbarikada90"), 1);
    EXPECT_EQ(count_by_name("objbarikada180"), 0);
}

TEST(Player, FacingSectorsAtTheirBoundaries) {
    struct Case {
        double dir;
        int facing;
        const char* run;
    };
    const Case cases[] = {{0, 0, "playerrun0b"},       {49.99, 0, "playerrun0b"},
                          {50, 90, "playerrun90b"},    {129.99, 90, "playerrun90b"},
                          {130, 180, "playerrun180b"}, {229.99, 180, "playerrun180b"},
                          {230, 270, "playerrun270b"}, {310, 270, "playerrun270b"},
                          {310.01, 0, "playerrun0b"},  {359.99, 0, "playerrun0b"}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(player_facing(c.dir), c.facing);
        walk(p, c.dir);
        h.step();
        EXPECT_EQ(p.direction, c.dir);
        EXPECT_EQ(p.sprite_name(), c.run);
    }
    // Releasing the stick stands him in his last facing.
    p.act = 0;
    h.step();
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.sprite_name(), "playerstand0b");
}

// The real stick: a press on its area engages it, a drag past the dead zone walks him, the release stops him.
TEST(Player, WalksByTheJoystick) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    objplayer& p = open_field(h);
    h.pointer_press(160, 580);
    h.pointer_move(160, 680);  // straight down: south
    h.step(5);
    EXPECT_EQ(p.act, 1);
    EXPECT_GT(p.y, start_y + 10);
    EXPECT_EQ(p.sprite_name(), "playerrun270b");
    h.pointer_release(160, 680);
    h.step(2);
    EXPECT_EQ(p.act, 0);
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.sprite_name(), "playerstand270b");
    const double y = p.y;
    h.step(5);
    EXPECT_EQ(p.y, y);
}

// Each step moves him to contact by at most 5.99 px (7.99 sprinting); the 0.01 speed that marks a walking
// step drifts him on by 0.01 px, so the pace is 6 px a step in the open, 8 while sprinting.
TEST(Player, WalkingPaceByJoystick) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    walk(p, 0);
    h.step(10);
    EXPECT_NEAR(p.x, start_x + 60, 1e-6);
    EXPECT_NEAR(p.y, start_y, 1e-6);
    EXPECT_EQ(p.depth, -start_y);
    p.sprinting = 1;
    walk(p, 90);
    h.step(10);
    EXPECT_NEAR(p.y, start_y - 80, 1e-6);
    EXPECT_NEAR(p.x, start_x + 60, 1e-6);

    // Without act nothing moves him, whatever the direction.
    p.act = 0;
    gs().dir = 180;
    const double x = p.x, y = p.y;
    h.step(5);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

TEST(Player, WalksToContactWithASolidAndNotThroughIt) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    // A wall 16 px wide, its west face 100 px east of him.
    Instance* wall = instance_create<playertestwall>(start_x + 100, start_y - 160);
    wall->mask_index = &wall_mask();
    const double face = wall->bbox().left;
    walk(p, 0);
    // Walk until a step gains less than a pixel: he stands at the wall, short of it by less than a pixel. The
    // 0.01 drift of the walking speed is all that moves him on (the push-off keeps him clear in play).
    double last = p.x;
    int steps = 0;
    do {
        last = p.x;
        h.step();
        ++steps;
    } while (p.x - last > 1 && steps < 100);
    const Box b = p.bbox();
    EXPECT_EQ(steps, 15);  // 13 full steps, 3 px to the wall in the 14th, the drift alone in the 15th
    EXPECT_LE(b.right, face + 0.02 + 1e-9);  // flush with the face, then two steps of drift
    EXPECT_GT(b.right, face - 1);

    // Overlapping a solid, he cannot walk in any direction (only the push-off frees him).
    p.x = face + 2 - (b.right - p.x);
    const double x = p.x, y = p.y;
    for (double d : {0.0, 90.0, 180.0, 270.0}) {
        walk(p, d);
        h.step();
        EXPECT_NEAR(p.x, x, 0.05);
        EXPECT_NEAR(p.y, y, 0.05);
    }
}

// Touching an obstacle pushes him 6 px off it on each axis on which their positions differ, so a player who
// keeps walking into a wall is never left stuck in it.
TEST(Player, PushesHimselfOffObstaclesAndWalksAwayFromAWall) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    struct Case {
        double ox, oy, dx, dy;
    };
    for (Case c : {Case{-10, -10, 6, 6}, Case{10, 0, -6, 0}, Case{0, 10, 0, -6}, Case{0, 0, 0, 0}}) {
        Instance* rock = create_by_name("objobstacle1", p.x + c.ox, p.y + c.oy);
        ASSERT_NE(rock, nullptr);
        const double x = p.x, y = p.y;
        p.push_off(*rock, 6);
        EXPECT_EQ(p.x - x, c.dx) << c.ox << "," << c.oy;
        EXPECT_EQ(p.y - y, c.dy) << c.ox << "," << c.oy;
        rock->destroy_self();
        h.step();
    }
    // Held against a wall for ten seconds, then the other way: he walks off at his full pace.
    Instance* wall = create_by_name("objbarrier", p.x + 100, p.y);
    ASSERT_NE(wall, nullptr);
    wall->mask_index = &centred_wall_mask();
    walk(p, 0);
    h.step(300);
    EXPECT_LT(p.x, wall->x);
    EXPECT_GT(p.x, wall->x - 40);
    const double x = p.x;
    walk(p, 180);
    h.step(10);
    EXPECT_LT(p.x, x - 50);
}

TEST(Player, DeathTurnsToTheDeadSpriteAndMakesOneDeathObject) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    EXPECT_EQ(count_by_name("objplayerdeath"), 0);
    p.zivot = 0;
    h.step();
    EXPECT_EQ(p.sprite_name(), "playerstand0");
    h.step(3);
    EXPECT_EQ(count_by_name("objplayerdeath"), known("objplayerdeath") ? 1 : 0);
}

// ---- Firing and reloading --------------------------------------------------------------------------------

struct WeaponCase {
    int weapon;
    double magazine;
    int bullets;
    const char* bullet_south;  // the facing he starts in
};
const WeaponCase weapon_cases[] = {
    {0, 10, 1, "objplayerkulka270"}, {1, 5, 1, "objrustykulka270"},    {2, 20, 1, "objbrutalkulka270"},
    {3, 6, 2, "objjudgekulka270"},   {4, 2, 10, "objcarnagekulka270"},
};

TEST(Player, EachShotTakesOneCartridgeAndMakesTheWeaponsBullets) {
    for (const WeaponCase& c : weapon_cases) {
        SCOPED_TRACE(c.weapon);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().equipedweapon = c.weapon;
        objplayer& p = open_field(h);
        EXPECT_EQ(p.ammo, c.magazine);
        h.sounds();
        h.key_down(fire_key_code);
        h.step();
        EXPECT_EQ(p.chodim, 0);
        EXPECT_EQ(p.ammo, c.magazine - 1);
        EXPECT_EQ(p.sprite_name(), "playerattack270b");
        const std::vector<std::string> s = h.sounds();
        EXPECT_EQ(times_played(s, "so_shot1") + times_played(s, "so_shot2") + times_played(s, "so_shot3"), 1);
        EXPECT_EQ(count_by_name(c.bullet_south), c.bullets);
        ASSERT_NE(first_by_name(c.bullet_south), nullptr);
    }
}

TEST(Player, BulletsStartAtTheFacingsMuzzle) {
    struct Case {
        double dir;
        const char* bullet;
        double dx, dy;
    };
    const Case cases[] = {{0, "objplayerkulka0", 30, -25},
                          {90, "objplayerkulka90", 10, -25},
                          {180, "objplayerkulka180", 30, -30},
                          {270, "objplayerkulka270", 10, -25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullet);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        p.direction = c.dir;
        destroy_all_by_name(c.bullet);
        h.key_down(fire_key_code);
        h.step();
        // The bullet has already made its first flight along its line; its creation point is where it began.
        const Instance* b = first_by_name(c.bullet);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->xstart, p.x + c.dx);
        EXPECT_EQ(b->ystart, p.y + c.dy);
    }
}

// Holding the fire key: an attack lasts until its animation has passed its last frame, then he is free for
// one step, then the next attack starts. An attack lasts ceil(frames / speed) steps; one step more between
// shots.
TEST(Player, RhythmOfFireLeavesOneFreeStepBetweenAttacks) {
    struct Case {
        int weapon;
        int period;  // steps from one shot to the next
    };
    // 8 attack frames at 0.5, 0.56, 0.6, 0.61, 0.63 frames a step (8 / 0.6 passes the last frame after 14
    // steps, like 8 / 0.61: the sum of 0.6 falls just short of 8 after 13).
    const Case cases[] = {{0, 17}, {1, 16}, {2, 15}, {3, 15}, {4, 14}};
    {
        Harness loaded(logic_only());  // the sprite manifest is read when the game starts
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        for (const char* attack :
             {"playerattack0b", "playerattack90b", "playerattack180b", "playerattack270b"})
            ASSERT_EQ(sprites().get(attack).frames, 8);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().equipedweapon = c.weapon;
        objplayer& p = open_field(h);
        p.nammo = 1000;
        h.key_down(fire_key_code);
        walk(p, 0);  // the stick is held too: he walks only in the free steps
        std::vector<int> shots, free_steps, moves;
        double ammo = p.ammo, x = p.x;
        for (int k = 0; k < 60; ++k) {
            h.step();
            if (p.ammo < ammo || (p.ammo > ammo && p.chodim == 0)) shots.push_back(k);
            if (p.chodim == 1) free_steps.push_back(k);
            if (p.x - x > 1) moves.push_back(k);
            ammo = p.ammo;
            x = p.x;
        }
        ASSERT_GE(shots.size(), 4u);
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], c.period);
        // Exactly one free step, the one just before each later shot; he walks in it and only in it.
        for (size_t i = 1; i < shots.size(); ++i) {
            int n = 0;
            for (int f : free_steps) n += f > shots[i - 1] && f < shots[i];
            EXPECT_EQ(n, 1);
            EXPECT_EQ(std::count(free_steps.begin(), free_steps.end(), shots[i] - 1), 1);
        }
        EXPECT_EQ(moves, free_steps);
        EXPECT_EQ(first<objplayer>()->direction, 0);
    }
}

TEST(Player, ReloadFromTheReserve) {
    struct Case {
        int weapon;
        double nammo;
        double ammo_after, nammo_after;
        bool reloads;
    };
    const Case cases[] = {
        {0, 24, 10, 14, true},  // a full magazine from a larger reserve
        {0, 3, 3, 0, true},     // a short reserve fills what it can
        {0, 10, 10, 0, true},   // a reserve the size of the magazine empties
        {3, 6, 6, 0, true},    {4, 24, 2, 22, true}, {2, 0, 0, 0, false},  // both empty: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weapon << " / " << c.nammo);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().equipedweapon = c.weapon;
        objplayer& p = open_field(h);
        p.ammo = 0;
        p.nammo = c.nammo;
        h.sounds();
        h.step();
        EXPECT_EQ(p.ammo, c.ammo_after);
        EXPECT_EQ(p.nammo, c.nammo_after);
        EXPECT_EQ(times_played(h.sounds(), "so_reloading"), c.reloads ? 1 : 0);
        // With nothing in the magazine and the reserve the fire key does nothing.
        if (!c.reloads) {
            h.key_down(fire_key_code);
            h.step(3);
            EXPECT_EQ(p.chodim, 1);
            EXPECT_EQ(p.sprite_name(), "playerstand270b");
        }
    }
}

// The carnager's two cartridges, then the reload in the free step after the second attack; a free player with
// an empty magazine reloads in a paused step too.
TEST(Player, EmptiedMagazineReloadsInTheFreeStep) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().equipedweapon = 4;
    objplayer& p = open_field(h);
    h.key_down(fire_key_code);
    h.step(15);  // two shots, 14 steps apart
    EXPECT_EQ(p.ammo, 0);
    EXPECT_EQ(p.chodim, 0);
    h.key_up(fire_key_code);
    int steps = 0;
    while (p.chodim == 0 && steps < 40) {
        h.step();
        ++steps;
        EXPECT_EQ(p.ammo, p.chodim == 1 ? 2 : 0);
    }
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(p.nammo, 22);

    p.ammo = 0;
    gs().heawen = 1;
    h.step();
    EXPECT_EQ(p.ammo, 2);
    EXPECT_EQ(p.nammo, 20);
}

TEST(Player, FireKeyGate) {
    struct Case {
        const char* why;
        double heawen, dialog;
        bool fires;
    };
    const Case cases[] = {
        {"wave game", 0, 550, true},    {"task step", 0, 2, true},     {"story start", 0, 0, true},
        {"paused", 1, 550, false},      {"line step 1", 0, 1, false},  {"line step 16", 0, 16, false},
        {"line step 43", 0, 43, false}, {"task step 44", 0, 44, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().dialog = c.dialog;
        objplayer& p = open_field(h);
        gs().heawen = c.heawen;
        h.key_down(fire_key_code);
        h.step();
        EXPECT_EQ(p.chodim, c.fires ? 0 : 1);
        EXPECT_EQ(p.ammo, c.fires ? 9 : 10);
    }
}

// ---- Cooldowns and armour
// ----------------------------------------------------------------------------------

// Steps from the one in which the item was put (its key runs before the step) until it is ready again.
int steps_until_ready(Harness& h, double& ready, double& counter) {
    ready = 0;
    counter = 0;
    int n = 0;
    while (ready == 0 && n < 2000) {
        h.step();
        ++n;
    }
    return n;
}

TEST(Player, CooldownsByCompletedDungeons) {
    struct Case {
        double a, b;  // dung1c and dung3c for the mine, dung2c and dung4c for the barricade
        int mine, barricade;
    };
    const Case cases[] = {{0, 0, 301, 601}, {1, 0, 242, 452}, {0, 1, 242, 452}, {1, 1, 152, 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.dung1c = c.a, g.dung3c = c.b, g.dung2c = c.a, g.dung4c = c.b;
        objplayer& p = open_field(h);
        EXPECT_EQ(steps_until_ready(h, p.mamminu, p.minaodpocet), c.mine);
        EXPECT_EQ(p.minaodpocet, 0);
        EXPECT_EQ(steps_until_ready(h, p.mambarikadu, p.barikadaodpocet), c.barricade);
        EXPECT_EQ(p.barikadaodpocet, 0);
    }
}

TEST(Player, CountersStandStillWhilePausedAndARefundReArmsAtOnce) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.mamminu = 0;
    p.mambarikadu = 0;
    h.step(10);
    EXPECT_EQ(p.minaodpocet, 10);
    EXPECT_EQ(p.barikadaodpocet, 10);
    gs().heawen = 1;
    h.step(50);
    EXPECT_EQ(p.minaodpocet, 10);
    EXPECT_EQ(p.barikadaodpocet, 10);
    // The dungeon lift applies whatever the pause.
    gs().dung1c = 1;
    h.step();
    EXPECT_EQ(p.minaodpocet, 60);
    // The refunds of a cancelled mine or barricade make both ready at the next step, paused or not.
    p.minaodpocet = 301;
    p.barikadaodpocet = 700;
    h.step();
    EXPECT_EQ(p.mamminu, 1);
    EXPECT_EQ(p.mambarikadu, 1);
    EXPECT_EQ(p.minaodpocet, 0);
    EXPECT_EQ(p.barikadaodpocet, 0);
}

TEST(Player, ArmourBelowOneIsLost) {
    struct Case {
        double before, after;
    };
    const Case cases[] = {{-4, 0}, {0.5, 0}, {0.999, 0}, {1, 1}, {37.5, 37.5}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        p.armor = c.before;
        h.step();
        EXPECT_EQ(p.armor, c.after);
        EXPECT_EQ(p.zivot, 100);  // the surplus of a hit is not carried over
    }
}

}  // namespace
}  // namespace cinder
