// The foot soldier with his blow, probe and marker: hit points and the first order point, the distances that
// decide attack, chase, walk home and stand, the blow that snaps onto a zombie and never lingers, the facing
// change that restarts it, the cap of four, the bites, and selection and orders by pointer.
#include "enemies/objpesak.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/objgothere.hpp"
#include "enemies/objmousepressed.hpp"
#include "enemies/objpesakdeath.hpp"
#include "enemies/objwavescontrol.hpp"
#include "enemies/objwoundcollider.hpp"
#include "enemies/objzombie.hpp"
#include "enemies/objzombiespawner.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

// Puts the globals into a known, unpaused state in a blank room. The wave number sets the strength
// of a blow, which takes twice the wave: 6 hit points at the default 3, and 2 when a test passes
// 1. Tests that loop over cases call this again at the top of every round, so a count such as one
// corpse holds for that round alone.
void field(Harness& h, double wave = 3) {
    h.blank_room("soldiers");
    GameState& g = gs();
    g.heawen = 0;
    g.effectsq = 0;
    g.sounds = 1;
    g.dialog = 550;
    g.vlna = wave;
}

// A soldier standing at his own order point.
objpesak* soldier_at(double x, double y) {
    objpesak* s = instance_create<objpesak>(x, y);
    // Replaces the order point he was given at creation, which is random around the player. With
    // the point under his own feet and no zombie about, he has nowhere to walk.
    s->gox = x;
    s->goy = y;
    return s;
}

// Moves `moved` along the axis from `fixed` until the box gap between them is `gap`.
void set_gap(const Instance& fixed, Instance& moved, double gap, bool vertical = false) {
    // Every pass measures the gap afresh and shifts by the difference: a zombie to the east at gap
    // 150 with 39 wanted moves by 39 - 150 = -111. The repeats correct what is left when the gap
    // did not change one for one with the shift, as when the boxes start out overlapping.
    for (int k = 0; k < 3; ++k) {
        const double now = box_gap(fixed.bbox(), moved.bbox());
        double& axis = vertical ? moved.y : moved.x;
        // Gives the side that `moved` already lies on, so a positive correction pushes it away
        // from `fixed`. The caller must place it on the wanted side first; equal coordinates count
        // as east or south.
        const double sign = (vertical ? moved.y - fixed.y : moved.x - fixed.x) < 0 ? -1 : 1;
        axis += sign * (gap - now);
    }
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on, with the
    // failure recorded.
    ASSERT_NEAR(box_gap(fixed.bbox(), moved.bbox()), gap, 1e-9);
}

// A zombie that stays put: with no player in the room it neither walks nor attacks.
objzombie* still_zombie(const Instance& soldier, double gap, bool north = false) {
    // The 200 px start decides the side, east or north, before set_gap closes in to the exact
    // distance.
    objzombie* z = instance_create<objzombie>(soldier.x + (north ? 0 : 200), soldier.y - (north ? 200 : 0));
    // Enough hit points to outlive a blow, so a test can read the damage off what remains.
    z->zivot = 100;
    set_gap(soldier, *z, gap, north);
    return z;
}

// Adds up four sounds, since a hit may play one or another of them. The tests count hits and do
// not care which sound was heard.
int metal_sounds(const std::vector<std::string>& played) {
    return times_played(played, "so_metalheavyslice") + times_played(played, "so_metallightchop") +
           times_played(played, "so_metalheavybash") + times_played(played, "so_metalheavychop");
}

TEST(Soldier, HasFourOrFiveHitPointsAndAnOrderPointAroundThePlayer) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    instance_create<objplayer>(640, 360);
    int fives = 0;
    for (int k = 0; k < 200; ++k) {
        objpesak* s = instance_create<objpesak>(100, 100);
        EXPECT_TRUE(s->maxzivot == 4 || s->maxzivot == 5);
        EXPECT_EQ(s->zivot, s->maxzivot);
        fives += s->maxzivot == 5;
        // The player stands at (640, 360), so the point falls within 200 px of him across and 160
        // px up or down, with the upper ends excluded.
        EXPECT_GE(s->gox, 440);
        EXPECT_LT(s->gox, 840);
        EXPECT_GE(s->goy, 200);
        EXPECT_LT(s->goy, 520);
        EXPECT_EQ(s->chodim, 1);
        EXPECT_EQ(s->stuj, 0);
        EXPECT_EQ(s->direction, 0);
        s->destroy_self();
    }
    // An even chance gives 100 fives in 200 with a standard deviation of about 7, so a margin of
    // 30 hardly ever fails by luck.
    EXPECT_NEAR(fives, 100, 30);
}

TEST(Soldier, WithNoZombieWalksToHisOrderPointAndStands) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objpesak* s = instance_create<objpesak>(300, 300);
    s->gox = 800;
    s->goy = 300;
    h.step();
    EXPECT_EQ(s->speed, 3.5);
    EXPECT_EQ(s->sprite_name(), "pesakwalk0");
    // At 3.5 px a step, 200 steps cover up to 700 px, more than the 500 px to the point, so he has
    // arrived and stopped well before the end.
    h.step(200);
    EXPECT_EQ(s->stuj, 1);
    EXPECT_EQ(s->speed, 0);
    // chodim stays 1 while he stands and is 0 only during an attack. It is stuj that tells
    // standing from walking.
    EXPECT_EQ(s->chodim, 1);
    EXPECT_EQ(s->sprite_name(), "pesakstand0");
    EXPECT_LT(world().gap_to_point(*s, 800, 300), 61);
    EXPECT_EQ(metal_sounds(h.sounds()), 0) << "no blow without a zombie";
}

// The cases sit on both sides of each limit: a gap of 39 strikes and 40 chases, 299 still chases
// and 299.5 already sends him home. One step from a fresh room is enough, because the choice is
// made in that same step.
TEST(Soldier, TheZombiesGapDecidesAttackChaseOrWalkHome) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double gap;
        double chodim, speed, direction;
        bool blow;
    };
    // The order point lies 200 px south (direction 270); the zombie east (direction 0).
    for (const Case c : {Case{39, 0, 0, 0, true}, Case{40, 1, 3.5, 0, false}, Case{299, 1, 3.5, 0, false},
                         Case{299.5, 1, 3.5, 270, false}, Case{300, 1, 3.5, 270, false}}) {
        SCOPED_TRACE(c.gap);
        field(h);
        objpesak* s = instance_create<objpesak>(640, 360);
        s->gox = 640;
        s->goy = 560;
        objzombie* z = still_zombie(*s, c.gap);
        h.step();
        EXPECT_EQ(s->chodim, c.chodim);
        EXPECT_DOUBLE_EQ(s->speed, c.speed);
        EXPECT_NEAR(s->direction, c.direction, 0.1);  // the chase's 0.1 px step may come first
        // The walking sprite is chosen before the turn, from the facing he had.
        EXPECT_EQ(s->sprite_name(), c.blow ? "pesakattack0" : "pesakwalk0");
        EXPECT_EQ(z->zivot, c.blow ? 100 - 2 * 3 : 100) << "the blow takes twice the wave";
        EXPECT_EQ(metal_sounds(h.sounds()), c.blow ? 1 : 0);
        // Holds for the striking case too: the blow is created, lands and is gone again within the
        // single step.
        EXPECT_EQ(count<objwoundcollider>(), 0);
    }
}

// With no zombie in the room only the order point matters. Up to 60 px he stops, from 86 px he
// turns towards it, and in between he keeps the speed and direction he had. That is why he starts
// out walking north with the point to the east: at 61 and 85 he must still be heading north.
TEST(Soldier, NeitherTurnsNorStopsBetweenSixtyOneAndEightyFivePixelsFromHisPoint) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double gap;
        double speed, direction, stuj;
    };
    for (const Case c :
         {Case{60, 0, 90, 1}, Case{61, 3.5, 90, 0}, Case{85, 3.5, 90, 0}, Case{86, 3.5, 0, 0}}) {
        SCOPED_TRACE(c.gap);
        field(h);
        objpesak* s = instance_create<objpesak>(400, 400);
        s->set_sprite("pesakwalk90");
        s->direction = 90;
        s->speed = 3.5;
        // The gap runs from the edge of his box, not from his position. The point is level with
        // him, so the horizontal distance is the whole gap.
        s->gox = s->bbox().right + c.gap;
        s->goy = 400;
        ASSERT_NEAR(world().gap_to_point(*s, s->gox, s->goy), c.gap, 1e-9);
        h.step();
        EXPECT_DOUBLE_EQ(s->speed, c.speed);
        EXPECT_NEAR(s->direction, c.direction, 1e-6);
        EXPECT_EQ(s->stuj, c.stuj);
    }
}

TEST(Soldier, TheBlowSnapsOntoTheNearestZombieWithinReachAndNeverLingers) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    // Nothing within 150 px: gone at once, silent.
    objzombie* far = instance_create<objzombie>(900, 360);
    // The blow has to vanish during its own creation, as no step runs before the count. Its
    // pointer is therefore not kept.
    instance_create<objwoundcollider>(900 - 200, 360);
    EXPECT_EQ(count<objwoundcollider>(), 0);
    EXPECT_EQ(metal_sounds(h.sounds()), 0);
    // Two within reach: the nearer takes it.
    far->zivot = 100;
    objzombie* near = instance_create<objzombie>(600, 360);
    near->zivot = 100;
    objwoundcollider* blow = instance_create<objwoundcollider>(520, 360);
    // The snap from 520 to 600 and the sound both belong to creation. The damage comes with the
    // next step: 100 - 2 * 3 = 94.
    EXPECT_EQ(blow->x, 600);
    EXPECT_EQ(metal_sounds(h.sounds()), 1);
    h.step();
    EXPECT_EQ(near->zivot, 94);
    EXPECT_EQ(far->zivot, 100);
    // A blow whose zombie has gone from under it does not wait for the next one.
    instance_create<objwoundcollider>(520, 360);
    // The blow has already snapped to x 600, so moving the zombie to 300 leaves it with nothing to
    // hit. Bringing the zombie back afterwards shows that no blow was left waiting there: it keeps
    // its 94.
    near->x = 300;
    h.step();
    EXPECT_EQ(count<objwoundcollider>(), 0);
    near->x = 600;
    h.step();
    EXPECT_EQ(near->zivot, 94);
}

TEST(Soldier, StrikesOnceAnAttackAndAgainWhenTheFacingTurns) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h, 1);
    objpesak* s = soldier_at(640, 360);
    objzombie* z = still_zombie(*s, 20);
    // Has to last through all the blows of this test, at 2 hit points apiece in wave 1.
    z->zivot = 1000;
    std::vector<int> blows;
    double last = z->zivot;
    for (int k = 1; k <= 50; ++k) {
        h.step();
        if (z->zivot < last) blows.push_back(k);
        last = z->zivot;
    }
    // Three blows within 50 steps, the first on step 1, mean a spacing of at most 24 steps.
    // Together with the lower limit of 14 this brackets the length of the attack.
    ASSERT_GE(blows.size(), 3u);
    EXPECT_EQ(blows[0], 1);
    for (size_t k = 1; k < blows.size(); ++k) EXPECT_EQ(blows[k] - blows[k - 1], blows[1] - blows[0]);
    EXPECT_GE(blows[1] - blows[0], 14) << "one blow per attack animation";
    // Mid-attack the zombie is now north of him: the attack starts over facing north, with a new blow.
    h.step();
    ASSERT_EQ(s->chodim, 0);
    z->x = s->x;
    // Places the zombie on the north side first, since set_gap keeps whichever side it finds. At a
    // gap of 20 it stays within striking reach, so only the facing changes.
    z->y = s->y - 100;
    set_gap(*s, *z, 20, true);
    // Read again after the extra step, so that a regular blow landing in that step is not mistaken
    // for the one the turn sets off.
    last = z->zivot;
    h.step();
    EXPECT_EQ(s->sprite_name(), "pesakattack90");
    EXPECT_EQ(z->zivot, last - 2);
}

// Bites fall on steps 1, 24, 47 and 70, and also on 93 for a soldier with five hit points. He is
// then gone on step 71 or 94, well inside the 120 steps allowed.
TEST(Soldier, BitesTakeOneHitPointPerTwentyThreeStepsEvenWhilePausedAndKillAtZero) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (double hp : {4.0, 5.0}) {
        SCOPED_TRACE(hp);
        field(h);
        objpesak* s = soldier_at(640, 360);
        s->maxzivot = s->zivot = hp;
        objzombie* z = instance_create<objzombie>(640, 360);  // right on him: no push on either axis
        gs().heawen = 1;
        h.sounds();
        std::vector<int> bites;
        double last = hp;
        int died = 0;
        const int id = s->id;  // looked up by id: once dead he is freed
        for (int k = 1; k <= 120 && !died; ++k) {
            h.step();
            // Must come before any use of `s`: on the step in which he dies the pointer stops
            // being valid.
            if (!h.world().find_by_id(id)) {
                died = k;
                break;
            }
            if (s->zivot < last) bites.push_back(k);
            last = s->zivot;
            EXPECT_EQ(z->chodim, 0);
        }
        ASSERT_EQ(bites.size(), static_cast<size_t>(hp));
        for (size_t k = 0; k < bites.size(); ++k) EXPECT_EQ(bites[k], 1 + 23 * static_cast<int>(k));
        EXPECT_EQ(died, bites.back() + 1) << "his next step finds no hit points left";
        EXPECT_EQ(count<objpesakdeath>(), 1);
        // One metal sound per bite and no more, so in the pause the soldier struck no blow of his
        // own.
        EXPECT_EQ(metal_sounds(h.sounds()), static_cast<int>(hp));
    }
}

TEST(Soldier, AZombieThatHasJustHurtAnotherDefenderWaitsToRearm) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objpesak* s = soldier_at(640, 360);
    objzombie* z = instance_create<objzombie>(640, 360);
    // A zombie placed on a soldier normally bites on the first step. Starting this counter at 0
    // makes it wait the full interval first: nothing for 22 steps, then the bite on the 23rd.
    z->zranimbarikadu = 0;
    h.step(22);
    EXPECT_EQ(s->zivot, s->maxzivot);
    h.step();
    EXPECT_EQ(s->zivot, s->maxzivot - 1);
}

TEST(Soldier, SpawnersKeepAtMostFourAlive) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objwavescontrol* d = instance_create<objwavescontrol>(0, 0);
    instance_create<objzombiespawner>(300, 300);
    instance_create<objzombiespawner>(600, 300);
    // Three soldiers leave room for just one more, so two spawners acting in the same step must
    // not both add one.
    for (int k = 0; k < 3; ++k) soldier_at(900, 100 + 150 * k);
    bool reached = false;
    for (int trial = 0; trial < 100; ++trial) {
        // Both values are set again for every trial, so that each step starts from the same point
        // in the wave's timing.
        gs().enemiesspawned = gs().vlnaenemies;
        d->pauza = 291;
        h.step();
        EXPECT_LE(count<objpesak>(), 4);
        if (count<objpesak>() == 4) {
            // Proves that a fourth soldier does appear; without it the cap would also pass if none
            // ever spawned. The soldiers are then cut back to three for the next trial, which
            // needs destroy_self to lower the count at once or the loop would not end.
            reached = true;
            while (count<objpesak>() > 3) first<objpesak>()->destroy_self();
        }
    }
    EXPECT_TRUE(reached);
}

TEST(Soldier, APressSelectsAndTheNextReleaseSendsEverySelectedSoldier) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    instance_create<objplayer>(200, 200);
    h.step();
    // Pointer positions are relative to the view, soldiers to the room. Adding this corner turns
    // one into the other, and it is read after a step with the player present.
    const Vec2 c = world().view_corner();
    objpesak* a = soldier_at(c.x + 700, c.y + 400);
    objpesak* b = soldier_at(c.x + 730, c.y + 420);
    objpesak* other = soldier_at(c.x + 400, c.y + 600);
    h.sounds();
    // Lands between the first two soldiers, 15 px to the side of each, and more than 300 px from
    // the third.
    h.pointer_press(715, 380);
    h.step(3);
    EXPECT_EQ(a->chosen, 1);
    EXPECT_EQ(b->chosen, 1);
    EXPECT_EQ(other->chosen, 0);
    EXPECT_EQ(count<objmousepressed>(), 0) << "the probe lives two steps";
    EXPECT_EQ(times_played(h.sounds(), "so_subgroupselection"), 2);
    // A release while paused keeps the selection.
    gs().heawen = 1;
    h.pointer_release(300, 300);
    h.step();
    EXPECT_EQ(a->chosen, 1);
    EXPECT_EQ(count<objgothere>(), 0);
    gs().heawen = 0;
    // This press touches no soldier and leaves the two selected. The order is given by the
    // release, whose position becomes their order point.
    h.pointer_press(1000, 600);
    h.step(3);
    h.pointer_release(1000, 600);
    h.step();
    for (objpesak* s : {a, b}) {
        EXPECT_EQ(s->chosen, 0);
        EXPECT_EQ(s->gox, c.x + 1000);
        EXPECT_EQ(s->goy, c.y + 600);
    }
    EXPECT_NE(other->gox, c.x + 1000);
    // One marker and one sound for each soldier sent, even though both go to the same point.
    EXPECT_EQ(count<objgothere>(), 2);
    EXPECT_EQ(times_played(h.sounds(), "so_blinkbirth"), 2);
    h.step(30);
    EXPECT_EQ(count<objgothere>(), 0) << "the marker plays once";
}

TEST(Soldier, ThePressMustLieLeftOfTheRightHandColumn) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // The soldier stands at 1090 in the view. The press at 1069 is the farthest from him and yet
    // the only one that selects, so it is the column's edge at 1070 that decides, not the
    // distance.
    for (auto [px, selected] : {std::pair{1069.0, 1.0}, {1070.0, 0.0}, {1100.0, 0.0}}) {
        field(h);
        instance_create<objplayer>(200, 200);
        h.step();
        const Vec2 c = world().view_corner();
        objpesak* s = soldier_at(c.x + 1090, c.y + 400);
        h.pointer_press(px, 380);
        h.step(2);
        EXPECT_EQ(s->chosen, selected) << px;
        h.pointer_release(px, 380);
        h.step();
    }
}

// The scenario runner, as a player's touches reach the game.
std::string run_scenario(const std::string& script) {
    // The process id keeps test processes running at the same time from writing over each other's
    // script.
    const auto path =
        std::filesystem::temp_directory_path() / ("soldier_scenario_" + std::to_string(::getpid()));
    { std::ofstream(path) << script; }
    const std::string cmd = std::string(CINDER_SCENARIO_TOOL) + " " + path.string() + " 2>/dev/null";
    // pclose runs when the function returns, by which time the loop below has read the tool's
    // output to its end.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    std::filesystem::remove(path);
    return out;
}

TEST(Soldier, SelectionAndOrderThroughTheScenarioRunner) {
    // room1's view is centred on the player at (1280, 960): its corner is (640, 600).
    const std::string out = run_scenario(
        "set global dialog 550\n"
        "set global effectsq 0\n"
        "room room1\n"
        "set global enemiesspawned 3\n"
        "set objwavescontrol.pauza 291\nstep 1\n"
        "set objwavescontrol.pauza 291\nstep 1\n"
        "set objwavescontrol.pauza 291\nstep 1\n"
        "set objpesak.x 1740\nset objpesak.y 1050\nset objpesak.gox 1740\nset objpesak.goy 1050\n"
        "step 1\n"
        "pointer press 1100 450\nstep 2\npointer release 1100 450\nstep 1\n"
        "print objpesak.chosen\n"
        "pointer press 1060 450\nstep 2\n"
        "print objpesak.chosen\n"
        "pointer release 900 300\nstep 1\n"
        "print objpesak.chosen\n"
        "print objpesak.gox\n"
        "print objpesak.goy\n"
        "print count objgothere\n");
    // The first press, at 1100, lies exactly on the soldier (640 + 1100 = 1740) but in the
    // right-hand column, so it selects nothing. The one at 1060 does. The release at (900, 300)
    // orders him to (640 + 900, 600 + 300) = (1540, 900). The lines are matched as one block, so
    // their order counts as well.
    EXPECT_NE(out.find("objpesak.chosen = 0\nobjpesak.chosen = 1\nobjpesak.chosen = 0\n"
                       "objpesak.gox = 1540\nobjpesak.goy = 900\ncount objgothere = 1\n"),
              std::string::npos)
        << out;
}

TEST(SoldierCorpse, FallsHoldsFrameTwentyFiveAndFades) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double mode;
        int lo, hi;
    };
    for (const Case c : {Case{550, 430, 434}, Case{102, 734, 738}}) {
        field(h);
        gs().dialog = c.mode;
        objpesakdeath* d = instance_create<objpesakdeath>(400, 400);
        // The sign is dropped because the corpse may be mirrored.
        EXPECT_EQ(std::abs(d->image_xscale), 0.85);
        EXPECT_GE(d->image_angle, -50);
        EXPECT_LE(d->image_angle, 50);
        const int id = d->id;
        h.step(60);
        EXPECT_EQ(d->image_index, 25);
        EXPECT_EQ(d->image_speed, 0);
        gs().heawen = 1;
        const double alpha = d->image_alpha;
        h.step(100);
        EXPECT_EQ(d->image_alpha, alpha) << "no fade while paused";
        gs().heawen = 0;
        // Counts unpaused steps only: the 60 already run are included, the 100 paused ones are
        // not, as they do not advance the fade.
        int steps = 60;
        // The lookup by id ends the loop once the corpse has been freed, and the limit of 1000
        // ends it if that never happens.
        while (world().find_by_id(id) && steps < 1000) {
            h.step();
            ++steps;
        }
        EXPECT_GE(steps, c.lo) << c.mode;
        EXPECT_LE(steps, c.hi) << c.mode;
    }
}

TEST(SoldierCorpse, CriesOutHalfTheTimeNearThePlayerAndNeverWithoutHim) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    h.sounds();
    // The cry is decided at creation, so no step is needed. At an even chance, 50 silent corpses
    // in a row could not be luck.
    for (int k = 0; k < 50; ++k) instance_create<objpesakdeath>(400, 400);
    EXPECT_EQ(times_played(h.sounds(), "so_footmandeath"), 0);
    instance_create<objplayer>(600, 400);
    for (int k = 0; k < 200; ++k) instance_create<objpesakdeath>(400, 400);
    EXPECT_NEAR(times_played(h.sounds(), "so_footmandeath"), 100, 30);
}

}  // namespace
}  // namespace cinder
