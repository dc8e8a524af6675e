// Ambient motes: the keeper by fog quality, 80 round the view from the first step of a room whose view jumps
// to the player, one more a step while fewer (also while paused); a mote's fade in, hold and fade out, its
// stillness in a pause, its end outside the box round the view, and its larger size on the camp screen.
#include "effects/objmotes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// A room far larger than the view, whose view follows an instance placed far from the room's origin.
void far_view_room(Harness& h) {
    h.add_room("far", {{"objeffecter", 0, 0, {}}, {"objnofogzone", 3000, 2500, {}}}, 5000, 4000, [] {
        View& v = world().view(0);
        v.visible = true;
        v.follow = "objnofogzone";
    });
    h.room("far");
}

TEST(Motes, TheKeeperHoldsEightyRoundTheViewFromTheFirstStepOnlyAtHighFog) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (double fogq : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(fogq);
        gs().fogq = fogq;
        gs().heawen = 0;
        far_view_room(h);
        const Vec2 v = world().view_corner();
        ASSERT_GT(v.x, 1000) << "the view stands on its instance before the first step";
        h.step(1);
        if (fogq != 2) {
            h.step(100);
            EXPECT_EQ(count<objbfeffect>(), 0);
            continue;
        }
        EXPECT_EQ(count<objbfeffect>(), mote_target);
        each<objbfeffect>([&](objbfeffect& m) {
            EXPECT_GE(m.xstart, v.x - 50);
            EXPECT_LT(m.xstart, v.x + 1330);
            EXPECT_GE(m.ystart, v.y - 50);
            EXPECT_LT(m.ystart, v.y + 770);
        });
        // Lost motes come back one a step, paused or not.
        for (double pause : {0.0, 1.0}) {
            gs().heawen = pause;
            int gone = 0;
            each<objbfeffect>([&](objbfeffect& m) {
                if (gone < 5) ++gone, m.destroy_self();
            });
            EXPECT_EQ(count<objbfeffect>(), mote_target - 5);
            h.step(1);
            EXPECT_EQ(count<objbfeffect>(), mote_target - 4) << "pause " << pause;
            h.step(4);
            EXPECT_EQ(count<objbfeffect>(), mote_target);
        }
        h.step(600);
        EXPECT_LE(count<objbfeffect>(), mote_target);
    }
}

TEST(Motes, AMoteFadesInHoldsAndFadesOutAndAPauseHoldsIt) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("motes");
    objbfeffect* m = instance_create<objbfeffect>(640, 360);
    const int id = m->id;
    EXPECT_EQ(m->image_alpha, 0.01);
    EXPECT_GE(m->gospeeds, 0.3);
    EXPECT_LT(m->gospeeds, 0.9);
    EXPECT_EQ(m->speed, m->gospeeds);
    EXPECT_GE(m->maxtimer, 65);
    EXPECT_LT(m->maxtimer, 465);
    EXPECT_GE(m->image_xscale, 0.15);
    EXPECT_LT(m->image_xscale, 0.5);
    m->maxtimer = 20;
    h.step(10);
    EXPECT_EQ(m->chod, 0);
    EXPECT_NEAR(m->image_alpha, 0.81, 1e-9);
    h.step(1);
    EXPECT_EQ(m->chod, 1);
    EXPECT_EQ(m->timing, 1);
    EXPECT_NEAR(m->image_alpha, 0.89, 1e-9);

    gs().heawen = 1;
    const double x = m->x, y = m->y;
    h.step(50);
    EXPECT_EQ(m->timing, 1);
    EXPECT_NEAR(m->image_alpha, 0.89, 1e-9);
    EXPECT_EQ(m->speed, 0);
    EXPECT_NEAR(m->x, x, 1e-9);
    EXPECT_NEAR(m->y, y, 1e-9);
    gs().heawen = 0;

    h.step(19);  // timing 20: still holding
    EXPECT_NEAR(m->image_alpha, 0.89, 1e-9);
    h.step(1);
    EXPECT_NEAR(m->image_alpha, 0.83, 1e-9);
    h.step(13);
    ASSERT_NE(h.world().find_by_id(id), nullptr) << "fading out";
    h.step(1);
    EXPECT_EQ(h.world().find_by_id(id), nullptr) << "gone after 15 steps of fading";
}

TEST(Motes, AMoteOutsideTheBoxRoundTheViewEndsEvenWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("boxed", {}, 4000, 3000, view_from(1000, 800));
    struct Case {
        double x, y;
        bool kept;
    };
    for (const Case c : {Case{900.5, 1000, true}, Case{899, 1000, false}, Case{2379.5, 1000, true},
                         Case{2381, 1000, false}, Case{1500, 700.5, true}, Case{1500, 699, false},
                         Case{1500, 1619.5, true}, Case{1500, 1621, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        h.room("boxed");
        gs().heawen = 1;
        objbfeffect* m = instance_create<objbfeffect>(c.x, c.y);
        const int id = m->id;
        h.step(1);
        EXPECT_EQ(h.world().find_by_id(id) != nullptr, c.kept);
        gs().heawen = 0;
    }
}

TEST(Motes, MotesOnTheCampScreenAreLarger) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().fogq = 2;
    h.room("gamemenu");
    h.step(1);
    ASSERT_EQ(count<objbfeffect>(), mote_target);
    each<objbfeffect>([](objbfeffect& m) {
        EXPECT_GE(m.image_xscale, 0.3);
        EXPECT_LT(m.image_xscale, 0.65);
    });
}

}  // namespace
}  // namespace cinder
