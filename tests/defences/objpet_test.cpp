// The pet: the kinds that make it, its size and pace by level, the distances at which it bites, chases,
// follows and stands, its facing by the zombies' sectors, the bite's re-arm through a pause, and its name
// tag.
#include "defences/objpet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "enemies/objreloadkulka.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "tests/defences/field.hpp"

namespace cinder {
namespace {
using defences_test::field;
using defences_test::place_at_gap;

objpet* make_pet(double kind, double level, double x = 400, double y = 400) {
    gs().pet = kind;
    if (kind == 1 || kind == 2) gs().pet_kind(static_cast<int>(kind)).level = level;
    return instance_create<objpet>(x, y);
}

TEST(Pet, SizeAndPaceByKindAndLevel) {
    struct Case {
        double kind, level, scale, run;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{1, 1, 0.908, 3.008},  {1, 50, 1.3, 3.4},  {2, 1, 0.808, 3.008},
                          {2, 50, 1.2, 3.4},     {1, 1e9, 1.3, 3.4}, {2, 0, 0.808, 3.008},
                          {1, nan, 0.908, 3.008}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " level " + std::to_string(c.level));
        field(h);
        gs().pet = 0;                                          // the player makes no pet of his own
        objplayer* p = instance_create<objplayer>(1000, 400);  // far off: the pet runs after him
        objpet* pet = make_pet(c.kind, c.level);
        EXPECT_DOUBLE_EQ(pet->image_xscale, c.scale);
        EXPECT_DOUBLE_EQ(pet->image_yscale, c.scale);
        EXPECT_EQ(pet->canwound, 1);
        EXPECT_EQ(pet->chodim, 1);
        EXPECT_EQ(pet->stuj, 0);
        h.step();
        EXPECT_DOUBLE_EQ(pet->speed, c.run);
        EXPECT_EQ(pet->sprite_name(), pet_walk_sprite(static_cast<int>(c.kind), 0));
        p->destroy_self();
    }
}

TEST(Pet, NoKindOtherThanBearOrWolfIsEverMade) {
    for (double kind : {0.0, 3.0, -2.0, 2.5}) {
        SCOPED_TRACE(kind);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        make_pet(kind, 1);
        EXPECT_EQ(count<objpet>(), 0);
        // Nor does the wave start make one.
        gs().pet = kind;
        h.add_room("petfield", {{"objplayer", 640, 300, {}}});
        h.room("petfield");
        EXPECT_EQ(count<objpet>(), 0);
    }
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    gs().pet = 2;
    h.add_room("petfield", {{"objplayer", 640, 300, {}}});
    h.room("petfield");
    ASSERT_EQ(count<objpet>(), 1);
    EXPECT_LE(std::abs(first<objpet>()->x - 640), 50);
    EXPECT_LE(std::abs(first<objpet>()->y - 300), 50);
}

// With no player about, the zombie stands where it is put and only the pet's own distances count.
TEST(Pet, BitesBelowFortyAndChasesFromFortyToBelow350) {
    struct Case {
        double gap;
        double chodim;
        const char* sprite;
        bool runs;
    };
    const Case cases[] = {{39.9, 0, "bearattack0", false},
                          {40, 1, "bearwalk0", true},
                          {349.9, 1, "bearwalk0", true},
                          {350, 1, "bearwalk0", false}};  // out of reach: it only walks where it heads
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        field(h);
        objpet* pet = make_pet(1, 1);
        objzombie* z = instance_create<objzombie>(600, 400);
        z->zivot = 1e6;
        place_at_gap(*z, *pet, c.gap);
        // The thresholds themselves exactly; a gap just short of one as near as the sums allow.
        if (c.gap == 40 || c.gap == 350)
            ASSERT_EQ(box_gap(z->bbox(), pet->bbox()), c.gap);
        else
            ASSERT_NEAR(box_gap(z->bbox(), pet->bbox()), c.gap, 1e-9);
        h.step();
        EXPECT_EQ(pet->chodim, c.chodim);
        EXPECT_EQ(pet->sprite_name(), c.sprite);
        EXPECT_EQ(pet->speed, c.runs ? pet_run_speed(1) : 0);
        if (c.chodim == 0) EXPECT_EQ(pet->stuj, 1) << "an attack counts as standing";
    }
}

TEST(Pet, FollowsBeyond85RunsOnFrom61StandsBelow61) {
    struct Case {
        double gap, stuj_before, speed_before;
        const char* sprite;
        double speed, stuj;
    };
    const Case cases[] = {{100, 0, 2.5, "vlkwalk180", 3.008, 0},
                          {70, 0, 2.5, "vlkwalk180", 2.5, 0},  // runs on at its last pace
                          {70, 1, 0, "vlkstand180", 0, 1},     // a standing pet stays standing
                          {60, 0, 2.5, "vlkstand180", 0, 1}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + " standing " + std::to_string(c.stuj_before));
        field(h);
        gs().pet = 0;
        objplayer* p = instance_create<objplayer>(200, 400);
        objpet* pet = make_pet(2, 1, 600, 400);
        place_at_gap(*p, *pet, c.gap, false);
        pet->direction = 180;
        pet->speed = c.speed_before;
        pet->stuj = c.stuj_before;
        if (c.stuj_before == 1) pet->set_sprite("vlkstand180");
        h.step();
        EXPECT_EQ(pet->sprite_name(), c.sprite);
        EXPECT_DOUBLE_EQ(pet->speed, c.speed);
        EXPECT_EQ(pet->stuj, c.stuj);
        p->destroy_self();
    }
}

TEST(Pet, FacesByTheZombiesSectorsNotThePlayers) {
    struct Case {
        double dir;
        int facing;
    };
    const Case cases[] = {{0, 0},     {50, 0},       {59.99, 0}, {60, 90},   {119.99, 90}, {120, 180},
                          {130, 180}, {239.99, 180}, {240, 270}, {300, 270}, {300.01, 0},  {359.9, 0}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objpet* pet = make_pet(1, 1);  // no player and no zombie: it keeps its direction
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        pet->direction = c.dir;
        h.step();
        EXPECT_EQ(pet->sprite_name(), pet_walk_sprite(1, c.facing));
    }
}

// The steps at which the zombie loses hit points to the pet.
std::vector<int> bite_steps(Harness& h, objzombie& z, int steps, int from = 1) {
    std::vector<int> at;
    for (int s = from; s < from + steps; ++s) {
        const double before = z.zivot;
        h.step();
        if (z.zivot < before) at.push_back(s);
    }
    return at;
}

TEST(Pet, BitesAtMostOnceIn41StepsAndTheReArmCountsThroughAPause) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    gs().effectsq = 0;
    objpet* pet = make_pet(1, 3);
    objzombie* z = instance_create<objzombie>(600, 400);
    z->zivot = 1e6;
    place_at_gap(*z, *pet, 20);
    h.sounds();
    const double before = z->zivot;
    h.step();
    ASSERT_EQ(pet->sprite_name(), "bearattack0") << "the attack sprite shows from the step it starts";
    EXPECT_EQ(pet->canwound, 0);
    EXPECT_GE(before - z->zivot, 2 * 3);
    EXPECT_LT(before - z->zivot, 2 * 3 + 8);
    const auto played = h.sounds();
    EXPECT_EQ(times_played(played, "so_petwound1") + times_played(played, "so_petwound2") +
                  times_played(played, "so_petwound3"),
              1);
    EXPECT_EQ(bite_steps(h, *z, 130, 2), (std::vector<int>{42, 83, 124}));

    // Bitten at step 124; a pause of 60 steps re-arms it, so the first step after the pause bites.
    gs().heawen = 1;
    EXPECT_TRUE(bite_steps(h, *z, 60).empty());
    EXPECT_EQ(pet->canwound, 1);
    EXPECT_EQ(pet->image_speed, 0);
    gs().heawen = 0;
    EXPECT_EQ(bite_steps(h, *z, 1), std::vector<int>{1});
}

// Only the first zombie that qualifies is bitten, and never one behind the side the pet faces.
TEST(Pet, OneBiteWoundsOneZombieOnTheSideItFaces) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objpet* pet = make_pet(2, 1);
    objzombie* behind = instance_create<objzombie>(300, 400);  // first made, west of the pet
    objzombie* front = instance_create<objzombie>(500, 400);
    objzombie* front2 = instance_create<objzombie>(500, 400);
    behind->zivot = front->zivot = front2->zivot = 1000;
    place_at_gap(*behind, *pet, 30, false);
    place_at_gap(*front, *pet, 10);
    place_at_gap(*front2, *pet, 12);
    front2->y += 2;
    h.step();
    ASSERT_EQ(pet->sprite_name(), "vlkattack0");
    EXPECT_EQ(behind->zivot, 1000);
    EXPECT_LT(front->zivot, 1000);
    EXPECT_EQ(front2->zivot, 1000);
}

TEST(Pet, TheAttackEndsInTheStandSpriteAndAnAmmoPickupCountsForThePlayer) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objplayer* p = instance_create<objplayer>(1100, 600);
    objpet* pet = make_pet(1, 1);
    objzombie* z = instance_create<objzombie>(600, 400);
    place_at_gap(*z, *pet, 20);
    h.step();
    ASSERT_EQ(pet->chodim, 0);
    z->destroy_self();
    int steps = 0;
    while (pet->chodim == 0 && steps < 40) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(pet->chodim, 1);
    EXPECT_GE(steps, 10);  // ten frames at 0.8 a step
    EXPECT_LE(steps, 14);

    const double spare = p->nammo;
    instance_create<objreloadkulka>(pet->x, pet->y - 10);
    h.sounds();
    h.step();
    EXPECT_EQ(count<objreloadkulka>(), 0);
    EXPECT_EQ(p->nammo, spare + 1);
    EXPECT_EQ(times_played(h.sounds(), "so_ammoobtain"), 1);
}

// The topmost row of white pixels above the pet, or -1 when there is none.
int tag_top(Harness& h, double level, double drawpetname) {
    h.blank_room("tagfield");
    gs().heawen = 0;
    gs().shadowsq = 0;
    gs().drawpetname = drawpetname;
    gs().pet1name = "Bruno";
    objpet* pet = make_pet(1, level, 640, 400);
    pet->image_speed = 0;
    h.step();
    Pixels px;
    if (!canvas().read_pixels(px)) return -2;
    for (int y = 250; y < 400; ++y)
        for (int x = 560; x < 720; ++x) {
            const uint32_t c = px.at(x, y);
            if (((c >> 16) & 255) > 230 && ((c >> 8) & 255) > 230 && (c & 255) > 230) return y;
        }
    return -1;
}

TEST(Pet, TheNameTagStands70PxUpBelowLevel15And85FromIt) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const int low = tag_top(h, 14, 1), high = tag_top(h, 15, 1);
    ASSERT_GT(low, 0);
    EXPECT_NEAR(low, 400 - 70, 6);
    EXPECT_EQ(low - high, 15);
    EXPECT_EQ(tag_top(h, 14, 0), -1);
}

}  // namespace
}  // namespace cinder
