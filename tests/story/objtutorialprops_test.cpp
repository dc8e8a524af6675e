// The tutorial's props: the quest trigger, the blockers by their steps, the bullet barrier, the tent and the
// barrel arrow.
#include "story/objtutorialprops.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defences/objbarikada.hpp"
#include "defences/objmina.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "story/objbombbarrel.hpp"
#include "story/objdialogplayer.hpp"

namespace cinder {
namespace {

TEST(TutorialProps, TheQuestTriggerTakesTheFirstStepsToThree) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("trail", {{"objquesttrigger", 400, 300, {}}}, 1280, 720);
    h.room("trail");
    instance_create<objplayer>(420, 330);
    gs().dialog = 1;
    h.step();
    EXPECT_EQ(gs().dialog, 3);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// The bullet barrier stops the player and every bullet until the barrel task, then goes.
TEST(TutorialProps, TheBarrierHoldsUntilTheBarrelTask) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().dialog = 37;
    instance_create<objdodvacettri>(600, 400);
    create_by_name("objjudgekulka270", 600, 380)->speed = 0;
    h.step();
    EXPECT_EQ(count_by_name("objjudgekulka270"), 0);
    gs().dialog = 38;
    h.step();
    EXPECT_EQ(count<objdodvacettri>(), 0);
}

// A story blocker holds only at its own step, and one never given a step holds nothing.
TEST(TutorialProps, StoryBlockersHoldOnlyAtTheirStep) {
    struct Case {
        double dia, dialog;
        bool holds;
    };
    for (const Case c : {Case{38, 38, true}, Case{38, 21, false}, Case{-1, 38, false}, Case{-1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.dia) + " at " + std::to_string(c.dialog));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room();
        auto* b = instance_create<objdiablocker>(600, 400);
        if (c.dia >= 0) b->dia = c.dia;
        gs().dialog = c.dialog;
        objplayer* p = instance_create<objplayer>(620, 440);
        h.step();
        EXPECT_EQ(p->y != 440, c.holds);
    }
}

TEST(TutorialProps, TheTentEndsTheTutorialAtItsStepOnly) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("camp", {{"objgomenubox", 600, 400, {}}}, 1280, 720);
    h.room("camp");
    gs().chosenmap = 3;
    gs().dialog = 43;
    instance_create<objplayer>(600, 400);
    h.step(2);
    EXPECT_EQ(room_name(), "camp");
    gs().dialog = 44;
    h.step(2);
    EXPECT_EQ(room_name(), "gamemenu");
    EXPECT_EQ(gs().chosenmap, 1);
}

TEST(TutorialProps, TheArrowRidesOnThePlayerTowardTheBarrel) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    instance_create<objbombbarrel>(900, 100);
    instance_create<objdialogplayer>(0, 0);
    objplayer* p = instance_create<objplayer>(300, 500);
    h.step();
    gs().dialog = 38;
    h.step(2);
    ASSERT_EQ(count<objsipkanavodgo>(), 1);
    const objsipkanavodgo* a = first<objsipkanavodgo>();
    EXPECT_EQ(a->x, p->x);
    EXPECT_EQ(a->depth, -p->y - 1);
    EXPECT_NEAR(a->image_angle, point_direction(p->x, p->y, 900, 100), 1e-9);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// Nothing stands on a no-build zone: a barricade or mine goes down silently, without dust, is taken back and
// tells the tutorial, whose next step brings the count back to 0.
TEST(TutorialProps, TheNoBuildZoneRefusesSilentlyAndTellsTheTutorial) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().effectsq = 2;
    gs().sounds = 1;
    auto* tutor = instance_create<objdialogplayer>(0, 0);
    objplayer* p = instance_create<objplayer>(100, 100);
    instance_create<objnobuildzone>(600, 400);
    h.step(40);  // past the controller's quiet start
    tutor->bbuild = 3;
    tutor->mbuild = 2;
    h.sounds();
    const int dust = count_by_name("objdirtsplash");
    instance_create<objbarikada0>(630, 430);
    instance_create<objmina>(630, 430);
    EXPECT_EQ(count<objbarikada0>() + count<objmina>(), 0);
    EXPECT_EQ(tutor->bbuild, -1);
    EXPECT_EQ(tutor->mbuild, -1);
    EXPECT_EQ(count_by_name("objdirtsplash"), dust);
    EXPECT_EQ(count_by_name("objminaboom"), 0);
    const std::vector<std::string> s = h.sounds();
    EXPECT_EQ(times_played(s, "so_buildsound") + times_played(s, "so_mineput"), 0);
    EXPECT_EQ(times_played(s, "so_error"), 2);
    EXPECT_EQ(p->barikadaodpocet, 700);
    h.step();
    EXPECT_EQ(tutor->bbuild, 0);
    EXPECT_EQ(tutor->mbuild, 0);
}

}  // namespace
}  // namespace cinder
