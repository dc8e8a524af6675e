// The cut-scenes' actors: the walking hero's pace, turn and exit, the shooting hero's exit, Bardin's death,
// which shots fell which ghouls, and every actor left without the others it reads.
#include <gtest/gtest.h>

#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "story/objbardinscene.hpp"
#include "story/objfollowinghoul.hpp"
#include "story/objghoulscene2.hpp"
#include "story/objplayerscene1.hpp"
#include "story/objplayerscene2.hpp"
#include "story/objpointscenes.hpp"
#include "story/objscenedeadghouls.hpp"

namespace cinder {
namespace {

// Opens a room 2400 high, which leaves space for the waypoints at y 2000 and the exit line at
// 1600. Tests that loop call it for each case and then expect counts of exactly 0 or 1, so they
// rely on starting without the actors of the case before. It also ends any pause and turns sound
// on.
void field(Harness& h) {
    h.add_room("cutfield", {}, 1280, 2400);
    h.room("cutfield");
    gs().heawen = 0;
    gs().sounds = 1;
}

// The first point lies 200 px straight below the hero, so at 4 a step he needs at most 50 steps to
// come within 10 px of it.
TEST(WalkingHero, PacesFourPixelsAndTurnsAtTheFirstPoint) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    instance_create<objpointscene1>(400, 300);
    instance_create<objpointscene2>(100, 2000);
    instance_create<objbardinscene1>(1200, 100);
    auto* hero = instance_create<objplayerscene1>(400, 100);
    h.step();
    EXPECT_EQ(hero->speed, 4);
    EXPECT_NEAR(hero->y, 104, 1e-9);
    int steps = 1;
    // The limit of 100 steps ends the loop if he never arrives; the check on chod after it then
    // fails instead of hanging.
    while (hero->chod == 0 && steps < 100) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(hero->chod, 1);
    EXPECT_LT(world().gap(*hero, type_id<objpointscene1>()), 10);
    // The new heading shows one step after chod changes. It is measured from the previous
    // position, because the direction is set before that step's move.
    h.step();
    EXPECT_NEAR(hero->direction, point_direction(hero->xprevious, hero->yprevious, 100, 2000), 1e-6);
}

// Bardin's presence alone picks the next room: any chod from 0 to 2 gives "scene2", and only the
// case of -1, where he is not created, gives "scene3".
TEST(WalkingHero, LeavesForScene2WithBardinDeadOrAliveAndForScene3WithoutHim) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        int bardin;  // -1 none, else his chod
        const char* next;
    };
    for (const Case c : {Case{-1, "scene3"}, Case{0, "scene2"}, Case{1, "scene2"}, Case{2, "scene2"}}) {
        SCOPED_TRACE(c.bardin);
        field(h);
        if (c.bardin >= 0) instance_create<objbardinscene1>(1200, 100)->chod = c.bardin;
        auto* hero = instance_create<objplayerscene1>(400, 1600);
        // Without waypoints the hero does not walk, so y stays at 1600 until the test itself moves
        // him half a pixel past the line.
        h.step();
        EXPECT_EQ(h.world().room(), "cutfield");  // 1600 itself is not past it
        hero->y = 1600.5;
        h.step();
        EXPECT_EQ(h.world().room(), c.next);
    }
    // Alone he slows to 2 below y 900.
    field(h);
    // With chod 1 he is already bound for the second point, and 901 puts him one pixel past the
    // limit.
    instance_create<objpointscene2>(400, 2000);
    auto* hero = instance_create<objplayerscene1>(400, 901);
    hero->chod = 1;
    h.step();
    EXPECT_EQ(hero->speed, 2);
}

// With 4 ghouls the room changes in the hero's first step. With 5 or 6 he first fires, and the
// room holds until 4 are left.
TEST(ShootingHero, ShootsWestAndLeavesOnceFewerThanFiveGhoulsStand) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (int ghouls : {4, 5, 6}) {
        SCOPED_TRACE(ghouls);
        h.blank_room("shootfield");
        gs().sounds = 1;
        for (int k = 0; k < ghouls; ++k) instance_create<objghoulscene2>(100, 100 + 60 * k);
        auto* hero = instance_create<objplayerscene2>(1100, 600);
        // Reading the sounds here empties the log, so the later count covers only the step that
        // follows.
        h.sounds();
        h.step();
        if (ghouls < 5) {
            EXPECT_EQ(h.world().room(), "introscene3");
            continue;
        }
        EXPECT_EQ(h.world().room(), "shootfield");
        const auto* shot = first<objplayerkulka180>();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(hero->sprite_name(), "playerattack180b");
        EXPECT_EQ(times_played(h.sounds(), "so_shot3"), 1);
        // Each shot ghoul counts; the room goes on the step after the (n - 4)-th falls.
        for (int fallen = 1; fallen <= ghouls - 4; ++fallen) {
            EXPECT_EQ(h.world().room(), "shootfield");
            first<objghoulscene2>()->destroy_self();
            h.step();
        }
        EXPECT_EQ(h.world().room(), "introscene3");
    }
}

// Both conditions are needed: at chod 0 he survives a ghoul standing on him, and at chod 1 he
// survives one at a gap of 30 but not at 24.
TEST(Bardin, DiesOnlyWhileShootingToAGhoulNearerThan25) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double chod;
        double gap;
        bool dies;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 20, true}, Case{1, 24, true}, Case{1, 30, false}}) {
        SCOPED_TRACE(testing::Message() << "chod " << c.chod << " gap " << c.gap);
        field(h);
        auto* bardin = instance_create<objbardinscene1>(400, 600);
        bardin->chod = c.chod;
        auto* ghoul = instance_create<objfollowinghoul>(400, 600);
        // Slide the ghoul east until the boxes stand c.gap apart.
        while (world().gap(*ghoul, type_id<objbardinscene1>()) < c.gap) ghoul->x += 0.5;
        h.step(2);
        EXPECT_EQ(bardin->chod == 2, c.dies);
        if (!c.dies) continue;
        EXPECT_EQ(bardin->sprite_name(), "bardindeath");
        EXPECT_EQ(bardin->depth, 4998);
        EXPECT_EQ(ghoul->sprite_name(), "ghulattack270");
        // 120 steps outlast the death animation, which must stop on frame 30 instead of starting
        // again.
        h.step(120);
        EXPECT_EQ(bardin->image_index, 30);  // the body rests
        EXPECT_EQ(bardin->image_speed, 0);
    }
}

TEST(Bardin, OnlyHisNorthwardShotsFellTheFollowingGhouls) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        const char* ghoul;
        int facing;
        bool falls;
    };
    // The westward shot is what separates the two kinds: objfollowinghoul ignores it, while
    // objghoulscene2 falls to either shot.
    for (const Case c : {Case{"objfollowinghoul", 90, true}, Case{"objfollowinghoul", 180, false},
                         Case{"objghoulscene2", 90, true}, Case{"objghoulscene2", 180, true}}) {
        SCOPED_TRACE(testing::Message() << c.ghoul << " " << c.facing);
        field(h);
        Instance* ghoul = create_by_name(c.ghoul, 640, 600);
        // The position is saved before the step, since a ghoul that falls is gone afterwards and
        // its pointer must not be read.
        const double gx = ghoul->x, gy = ghoul->y - 20;
        if (c.facing == 90)
            instance_create<objplayerkulka90>(gx, gy);
        else
            instance_create<objplayerkulka180>(gx, gy);
        h.step();
        // A fallen ghoul is replaced by one objscene1dieghoul at the same x; a ghoul that stands
        // leaves none.
        EXPECT_EQ(count_by_name(c.ghoul), c.falls ? 0 : 1);
        EXPECT_EQ(count<objscene1dieghoul>(), c.falls ? 1 : 0);
        if (!c.falls) continue;
        const auto* dying = first<objscene1dieghoul>();
        EXPECT_EQ(dying->x, gx);
        EXPECT_EQ(dying->image_xscale, 0.85);
    }
}

// No waypoints or posts are created, so each actor must cope with finding none. The follower
// starts 400 px from Bardin, too far to kill him within the five steps.
TEST(CutsceneActors, StandSafelyWhenTheOthersAreGone) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    auto* bardin = instance_create<objbardinscene1>(400, 600);
    auto* follower = instance_create<objfollowinghoul>(800, 600);
    auto* ghoul = instance_create<objghoulscene2>(100, 100);
    auto* hero = instance_create<objplayerscene1>(1000, 100);
    h.step(5);
    EXPECT_EQ(bardin->chod, 0);  // no post: he waits where he stands
    EXPECT_EQ(bardin->speed, 0);
    EXPECT_EQ(hero->speed, 0);  // no waypoints
    EXPECT_EQ(ghoul->speed, 0);
    // Both go before the next steps, so the follower runs with neither of them in the room.
    bardin->destroy_self();
    hero->destroy_self();
    h.step(5);
    EXPECT_TRUE(follower->alive());  // it reads neither, and keeps its last heading
    // The second build shoots from the start and never falls.
    field(h);
    auto* guard = instance_create<objbardinscene2>(400, 600);
    // One step is enough for chod 1 and exactly one northward shot.
    h.step();
    EXPECT_EQ(guard->chod, 1);
    EXPECT_EQ(count<objplayerkulka90>(), 1);
}

}  // namespace
}  // namespace cinder
