// The land mine: a wave zombie that steps on it dies with the kill counted once as a mine kill, the blast
// hurts no one near it, a refusing spot takes it back with the blast and the refund, and two laid on one
// point part.
#include "defences/objmina.hpp"

#include <gtest/gtest.h>

#include "effects/objdirtsplash.hpp"
#include "effects/objkrevzminy.hpp"
#include "effects/objminaboom.hpp"
#include "effects/objminalight.hpp"
#include "enemies/objcorpses.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

void field(Harness& h) {
    h.blank_room("minefield");
    gs().heawen = 0;
    gs().effectsq = 2;
    gs().vlna = 5;
    gs().dialog = 550;
}

TEST(Mine, AZombieOnItDiesAndCountsOneMineKillTheBlastHurtsNoOneElse) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    GameState& g = gs();
    g.landminekills = 4;
    auto* m = instance_create<objmina>(400, 300);
    EXPECT_DOUBLE_EQ(m->image_xscale, 0.8);
    EXPECT_EQ(m->depth, -300 + 9999);
    EXPECT_EQ(count<objdirtsplash>(), 3);
    const int z = instance_create<objzombie>(400, 300)->id;
    auto* near = instance_create<objzombie>(440, 300);  // within the blast's dust, not on the mine
    const double near_hp = near->zivot;
    h.sounds();
    h.step();  // it set the mine off in the step it was laid, and died at that step's end
    EXPECT_EQ(h.world().find_by_id(z), nullptr);
    EXPECT_EQ(count<objmina>(), 0);
    EXPECT_EQ(count<objzombiedeath>() + count<objorcdeath>(), 1);
    EXPECT_EQ(g.landminekills, 5);
    EXPECT_EQ(g.lastlandminekills, 1);
    EXPECT_EQ(near->zivot, near_hp);
    EXPECT_EQ(count<objminaboom>(), 1);
    EXPECT_EQ(count<objminalight>(), 1);
    EXPECT_EQ(count<objkrevzminy>(), 6);
    EXPECT_EQ(times_played(h.sounds(), "so_landmineexplosion"), 1);
}

TEST(Mine, RefusedByAnObstacleWithTheBlastAndTheMineIsReadyAgain) {
    for (const char* spot : {"objobstacle1", "objobstacle2", "objobstacle3", "objobstacle4"}) {
        SCOPED_TRACE(spot);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        field(h);
        objplayer* p = instance_create<objplayer>(100, 100);
        p->mamminu = 0;
        create_by_name(spot, 600, 400);
        h.sounds();
        instance_create<objmina>(600, 400);
        EXPECT_EQ(count<objmina>(), 0) << "refused as it is laid";
        EXPECT_EQ(p->minaodpocet, 301);
        h.step();
        EXPECT_EQ(count<objminaboom>(), 1);  // the blast shows, and hurts nothing
        EXPECT_EQ(times_played(h.sounds(), "so_error"), 1);
        EXPECT_EQ(gs().landminekills, 0);
        h.step();
        EXPECT_EQ(p->mamminu, 1);
    }
}

TEST(Mine, TheTorchAndTheTreePushItOffAndTwoOnOnePointPart) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    create_by_name("objtorch", 300, 300);
    auto* a = instance_create<objmina>(290, 300);
    h.step();
    EXPECT_EQ(a->x, 284);
    EXPECT_EQ(count<objmina>(), 1);
    auto* b = instance_create<objmina>(800, 400);
    auto* c = instance_create<objmina>(800, 400);
    h.step(40);
    EXPECT_FALSE(shapes_overlap(b->shape(), c->shape()));
}

}  // namespace
}  // namespace cinder
