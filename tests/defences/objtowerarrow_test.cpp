// The tower's arrow: its aim at the zombie nearest its start point, its fixed course, its life of 44 unpaused
// steps, its end at the room's edge, and the damage the zombie it touches takes.
#include "defences/objtowerarrow.hpp"

#include <gtest/gtest.h>

#include <string>

#include "defences/objtower.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "tests/defences/field.hpp"

namespace cinder {
namespace {
using defences_test::field;

// The arrow leaves 70 px above the tower; the zombie nearest that point is its mark, not the one that drew
// the shot.
TEST(TowerArrow, AimsOnceAtTheZombieNearestItsStartPoint) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (int k = 0; k < 20; ++k) {
        field(h);
        gs().tower = 1;
        objtower* t = instance_create<objtower>(400, 400);
        objzombie* low =
            instance_create<objzombie>(400, 560);  // 160 px from the tower, 230 from the start point
        objzombie* high =
            instance_create<objzombie>(400, 120);  // 280 px from the tower, 210 from the start point
        low->zivot = high->zivot = 1e6;
        t->shottimer = 100;
        h.step();
        objtowerarrow* a = first<objtowerarrow>();
        ASSERT_NE(a, nullptr);
        // North, give or take the 30 px of spread at 210 px.
        EXPECT_GT(a->direction, 90 - 8.2);
        EXPECT_LT(a->direction, 90 + 8.2);
        EXPECT_EQ(a->image_angle, a->direction);
        EXPECT_EQ(a->speed, 20);
        EXPECT_DOUBLE_EQ(a->image_xscale, 1.3);
        EXPECT_DOUBLE_EQ(a->image_yscale, 2.3);
        const double course = a->direction;
        high->x = 900;  // it does not follow its mark
        h.step(3);
        EXPECT_EQ(a->direction, course);
    }
}

TEST(TowerArrow, LivesFortyFourUnpausedStepsAndStandsStillWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objtowerarrow* a = instance_create<objtowerarrow>(100, 300);  // no zombie: it flies east
    const int id = a->id;
    EXPECT_EQ(a->shadowrange, 90);
    h.step(20);
    gs().heawen = 1;
    const double x = a->x;
    h.step(30);
    EXPECT_EQ(a->x, x);
    EXPECT_EQ(a->shadowrange, 90 - 2 * 20);
    gs().heawen = 0;
    h.step(23);
    ASSERT_NE(world().find_by_id(id), nullptr);
    EXPECT_EQ(a->shadowrange, 4);
    EXPECT_EQ(a->depth, -300);
    h.step();
    EXPECT_EQ(world().find_by_id(id), nullptr) << "gone at its 44th unpaused step";
}

TEST(TowerArrow, LeavingTheRoomEndsItAtOnce) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objtowerarrow* a = instance_create<objtowerarrow>(1250, 300);
    const int id = a->id;
    a->speed = 20;
    h.step(3);
    EXPECT_EQ(world().find_by_id(id), nullptr);
}

// The zombie takes the wave number plus a roll of the chosen kind's level as it is when the arrow lands.
TEST(TowerArrow, DamageScalesWithTheWaveAndTheTowerLevel) {
    struct Case {
        double wave, kind, level, least, below;
    };
    const Case cases[] = {{1, 1, 1, 1, 2}, {5, 2, 10, 5, 15}, {3, 1, 4, 3, 7}, {2, 0, 9, 2, 2.0001}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wave) + " kind " + std::to_string(c.kind));
        double lo = 1e9, hi = -1e9;
        for (int k = 0; k < 60; ++k) {
            field(h, c.wave);
            gs().tower = c.kind;
            gs().tower1level = gs().tower2level = c.level;
            objzombie* z = instance_create<objzombie>(640, 360);
            z->zivot = 1000;
            objtowerarrow* a = instance_create<objtowerarrow>(640, 340);
            const int id = a->id;
            h.step();
            EXPECT_EQ(world().find_by_id(id), nullptr) << "used up on the zombie";
            const double took = 1000 - z->zivot;
            lo = std::min(lo, took);
            hi = std::max(hi, took);
        }
        EXPECT_GE(lo, c.least);
        EXPECT_LT(hi, c.below);
        if (c.level > 1 && c.kind > 0) EXPECT_GT(hi - lo, 0.3 * (c.below - c.least));
    }
}

TEST(TowerArrow, OneArrowHurtsOneZombie) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objzombie* a = instance_create<objzombie>(640, 360);
    objzombie* b = instance_create<objzombie>(640, 360);
    a->zivot = b->zivot = 1000;
    instance_create<objtowerarrow>(640, 340);
    h.step();
    EXPECT_LT(a->zivot, 1000);
    EXPECT_EQ(b->zivot, 1000);
}

}  // namespace
}  // namespace cinder
