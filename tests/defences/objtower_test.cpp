// The field tower: hit points by kind and level, the kinds that make nothing, the fire cadence and its range,
// the bites that wear it down, its fall, and the round set-up that builds it.
#include "defences/objtower.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "defences/objpet.hpp"
#include "defences/objtowerarrow.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "tests/defences/field.hpp"

namespace cinder {
namespace {
using defences_test::field;
using defences_test::place_at_gap;

// A bite plays one of three bash sounds, so only their sum counts the bites; a further variant
// would have to be added here or its bites would go missing from the tally.
int bashes(const std::vector<std::string>& played) {
    return times_played(played, "so_cratebash1") + times_played(played, "so_cratebash2") +
           times_played(played, "so_cratebash3");
}

TEST(Tower, HitPointsAndLookByKindAndLevel) {
    struct Case {
        double kind, level, hp;
        const char* sprite;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The values follow 10 plus half the level for kind 1 and 20 plus half the level for kind 2:
    // level 7 gives 10 + 3.5 = 13.5. The extreme rows expect the level to be held to 1..50, so 1e9
    // counts as 50 (10 + 25 = 35), while -4 and NaN count as 1.
    const Case cases[] = {{1, 1, 10.5, "sprtower1"},  {1, 2, 11, "sprtower1"},    {1, 7, 13.5, "sprtower1"},
                          {2, 1, 20.5, "sprtower2"},  {2, 50, 45, "sprtower2"},   {1, 1e9, 35, "sprtower1"},
                          {2, -4, 20.5, "sprtower2"}, {1, nan, 10.5, "sprtower1"}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " level " + std::to_string(c.level));
        field(h);
        // Kind and level must be set before the tower is made: it takes its hit points and sprite
        // from them at creation, and no step runs before the checks.
        gs().tower = c.kind;
        gs().tower_kind(static_cast<int>(c.kind)).level = c.level;
        objtower* t = instance_create<objtower>(400, 400);
        EXPECT_EQ(t->zivot, c.hp);
        EXPECT_EQ(t->maxzivot, c.hp);
        EXPECT_EQ(t->sprite_name(), c.sprite);
        EXPECT_DOUBLE_EQ(t->image_xscale, 1.2);
        EXPECT_EQ(t->depth, -400);
        EXPECT_EQ(t->shottimer, 0);
    }
}

TEST(Tower, NoKindOtherThanScoutOrGuardIsEverMade) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // 1.5 is here because a kind cut down to a whole number would pass for 1 and build a tower.
    for (double kind : {0.0, 3.0, -1.0, 1.5}) {
        SCOPED_TRACE(kind);
        field(h);
        gs().tower = kind;
        instance_create<objtower>(400, 400);
        EXPECT_EQ(count<objtower>(), 0);
    }
}

// The round set-up makes one tower per used slot in a wave game, and none of a kind it does not know.
TEST(Tower, TheWaveStartBuildsOnEveryUsedSlotOfAKnownKind) {
    struct Case {
        double mode, kind;
        int towers;
    };
    // Two slots are marked used, so a known kind gives 2 towers in mode 550. The last row keeps
    // kind and slots but changes the mode, which alone must bring the count to 0.
    for (const Case& c :
         {Case{550, 1, 2}, Case{550, 2, 2}, Case{550, 0, 0}, Case{550, 3, 0}, Case{200, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " kind " + std::to_string(c.kind));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.dialog = c.mode;
        g.tower = c.kind;
        // The slot values act as offsets taken away from the player's place: slot 1 with (300, 0)
        // and the player at (640, 300) gives a tower at 640 - 300 = 340, 300 - 0 = 300.
        g.tower1used = 1, g.tower1x = 300, g.tower1y = 0;
        g.tower3used = 1, g.tower3x = 0, g.tower3y = -250;
        h.add_room("towerfield", {{"objplayer", 640, 300, {}}});
        h.room("towerfield");
        ASSERT_EQ(count<objtower>(), c.towers);
        if (c.towers) {
            EXPECT_EQ(first<objtower>()->x, 340);
            EXPECT_EQ(first<objtower>()->y, 300);
        }
    }
}

// The steps, counted from the tower's creation, at which it shoots with a zombie always within range.
std::vector<int> shots(Harness& h, objtower& t, int steps) {
    std::vector<int> at;
    for (int s = 1; s <= steps; ++s) {
        h.step();
        // A shot puts the timer back to 0 and it runs up again between shots, so 0 after a step
        // marks a shot. This holds only while the game is not paused, as a pause would freeze a 0.
        if (t.shottimer == 0) at.push_back(s);
    }
    return at;
}

TEST(Tower, AScoutShootsEvery181StepsAndAGuardEvery91WhateverItsLevel) {
    struct Case {
        double kind, level;
        std::vector<int> at;
    };
    const Case cases[] = {{1, 1, {181, 362}}, {1, 30, {181, 362}}, {2, 1, {91, 182, 273, 364}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        gs().tower = c.kind;
        gs().tower_kind(static_cast<int>(c.kind)).level = c.level;
        objtower* t = instance_create<objtower>(300, 400);
        objzombie* z = instance_create<objzombie>(600, 400);  // with no player it stands still
        z->zivot = 1e6;
        // Reading the sounds also empties the list, so this call drops what creation played and
        // the later one returns only the sounds of the 370 steps.
        h.sounds();
        EXPECT_EQ(shots(h, *t, 370), c.at);
        const auto played = h.sounds();
        int bows = 0;
        for (int k = 1; k <= 5; ++k) bows += times_played(played, "so_bowrelease" + std::to_string(k));
        EXPECT_EQ(bows, static_cast<int>(c.at.size()));
    }
}

TEST(Tower, ATowerThatWaitedShootsAtOnceAndNotWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    gs().tower = 2;
    objtower* t = instance_create<objtower>(300, 400);
    // The timer has no ceiling at the guard's 91 steps: it climbs to 300, and the wait already
    // served makes the first unpaused step with a zombie in range a shot.
    h.step(300);
    EXPECT_EQ(t->shottimer, 300) << "the timer runs on with no zombie about";
    EXPECT_EQ(count<objtowerarrow>(), 0);
    gs().heawen = 1;
    objzombie* z = instance_create<objzombie>(600, 400);
    z->zivot = 1e6;
    h.step(10);
    EXPECT_EQ(t->shottimer, 300) << "paused: neither the timer nor a shot";
    EXPECT_EQ(t->image_speed, 0);
    gs().heawen = 0;
    h.step();
    EXPECT_EQ(t->shottimer, 0);
    EXPECT_EQ(count<objtowerarrow>(), 1);
    // ystart is where the arrow was made, 70 px above the tower, whatever way it has flown since.
    EXPECT_EQ(first<objtowerarrow>()->ystart, 400 - 70);
}

TEST(Tower, AZombieAtExactly400PxDrawsNoShot) {
    struct Case {
        double gap;
        bool shoots;
    };
    // The range test is strict: a gap of 399.9 px draws a shot, 400 does not, and touching boxes
    // (gap 0) still count as in range.
    for (const Case& c : {Case{400, false}, Case{399.9, true}, Case{0, true}}) {
        SCOPED_TRACE(c.gap);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        gs().tower = 1;
        objtower* t = instance_create<objtower>(200, 400);
        objzombie* z = instance_create<objzombie>(600, 400);
        z->zivot = 1e6;
        place_at_gap(*z, *t, c.gap);
        // The gap must come out exact, since a rounding error in the placing could move the 400 px
        // case to the other side of the limit.
        ASSERT_EQ(box_gap(z->bbox(), t->bbox()), c.gap);
        // 100 is more than the timer needs for a shot, so the range alone decides.
        t->shottimer = 100;
        h.step();
        EXPECT_EQ(count<objtowerarrow>() == 1, c.shoots);
    }
}

// A zombie held against the tower bites it once every 23 steps; it falls at the step after the bite that
// takes it below 1 hit point, with its sound.
TEST(Tower, FallsAtTheBiteThatTakesItBelowOneHitPoint) {
    struct Case {
        double kind, level;
        int bites;
    };
    // A bite costs 1 hit point and the tower stands at exactly 1. From 10.5, nine bites leave 1.5
    // and the tenth 0.5, so it falls; from 11, ten leave 1 and it takes an eleventh; from 21.5 it
    // takes 21.
    for (const Case& c : {Case{1, 1, 10}, Case{1, 2, 11}, Case{2, 3, 21}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " level " + std::to_string(c.level));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        gs().tower = c.kind;
        gs().tower_kind(static_cast<int>(c.kind)).level = c.level;
        objtower* t = instance_create<objtower>(400, 400);
        // The id is kept because the pointer must not be used once the tower is gone.
        const int tower_id = t->id;
        objzombie* z = instance_create<objzombie>(400, 400);
        z->zivot = 1e6;
        h.sounds();
        int fell_at = 0, bitten = 0;
        for (int s = 1; s <= 600 && !fell_at; ++s) {
            z->x = 400, z->y = 400;  // it pushes itself off; hold it against the tower
            h.step();
            if (!world().find_by_id(tower_id)) fell_at = s;
            const auto played = h.sounds();
            bitten += bashes(played);
            if (fell_at) EXPECT_EQ(times_played(played, "so_cratedeath"), 1);
        }
        EXPECT_EQ(bitten, c.bites);
        // The first bite lands at step 1, the following ones 23 steps apart, and the fall comes
        // one step after the last. Ten bites give 1 + 9 * 23 + 1 = 209; 21 bites give 462, still
        // inside the loop's 600 steps.
        EXPECT_EQ(fell_at, 1 + (c.bites - 1) * 23 + 1);
    }
}

TEST(Tower, SeveralZombiesBiteEachOnItsOwnCountAlsoWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    gs().tower = 2;
    objtower* t = instance_create<objtower>(400, 400);
    objzombie* a = instance_create<objzombie>(400, 400);
    objzombie* b = instance_create<objzombie>(400, 400);
    gs().heawen = 1;
    h.sounds();
    // Both zombies touch the tower from the start and bite in this very step, pause or not, and
    // each bite sets that zombie's own count back to 0.
    h.step();
    EXPECT_EQ(t->zivot, 20.5 - 2);
    EXPECT_EQ(bashes(h.sounds()), 2);
    EXPECT_EQ(a->zranimbarikadu, 0);
    EXPECT_EQ(b->zranimbarikadu, 0);
    EXPECT_EQ(a->chodim, 0);
}

}  // namespace
}  // namespace cinder
