// The pause: the tap in the corner, the pause panel the HUD puts up, "continue" and "back to camp" with their
// counters, and the attack that the pause froze.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objguidraw.hpp"
#include "player/objjoystick.hpp"
#include "player/objpausepanel.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

objplayer& open_field(Harness& h, double dialog = 550) {
    gs().dialog = dialog;
    h.add_room("pausefield", {{"objplayer", 640, 400, {}}, {"objGUIdraw", 640, 400, {}}});
    h.room("pausefield");
    h.step(1);
    return *first<objplayer>();
}

void tap(Harness& h, double x0, double y0, double x1, double y1) {
    h.pointer_press(x0, y0);
    h.step(1);
    h.pointer_move(x1, y1);
    h.pointer_release(x1, y1);
    h.step(1);
}

}  // namespace

TEST(PauseTap, OnlyAReleaseInTheCornerPauses) {
    struct Case {
        double x0, y0, x1, y1;
        bool paused;
    };
    const std::vector<Case> cases = {
        {20, 20, 139, 139, true}, {20, 20, 140, 10, false},  {20, 20, 10, 140, false},
        {600, 400, 50, 50, true}, {20, 20, 170, 170, false},  // dragged out: pressed look, no pause
    };
    for (const Case& c : cases) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_field(h);
        h.sounds();
        tap(h, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(gs().heawen, c.paused ? 1 : 0) << c.x1 << ", " << c.y1;
        const std::vector<std::string> played = h.sounds();
        EXPECT_EQ(std::find(played.begin(), played.end(), "so_gamepause") != played.end(), c.paused);
    }
}

TEST(PauseTap, PressInTheCornerHoldsPausinUntilAnyRelease) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.pointer_press(30, 30);
    h.step(1);
    EXPECT_EQ(p.pausin, 1);
    h.pointer_move(170, 170);
    h.step(1);
    EXPECT_EQ(p.pausin, 1);
    h.pointer_release(170, 170);
    h.step(1);
    EXPECT_EQ(p.pausin, 0);
    EXPECT_EQ(gs().heawen, 0);
}

TEST(PauseTap, NoPauseInALineStepOrDuringTheDeath) {
    {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h, 3);  // a line step of the tutorial
        h.pointer_press(30, 30);
        h.step(1);
        EXPECT_EQ(p.pausin, 0);
        h.pointer_release(30, 30);
        h.step(1);
        EXPECT_EQ(gs().heawen, 0);
    }
    {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        p.zivot = 0;
        h.step(1);
        tap(h, 30, 30, 30, 30);
        EXPECT_EQ(gs().heawen, 0);
    }
}

TEST(PauseTap, TheReleaseThatPausesAlsoLetsGoOfTheJoystick) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.pointer_press(joystick_centre_x + 100, joystick_centre_y);
    h.step(2);
    ASSERT_EQ(gs().acting, 1);
    ASSERT_EQ(p.act, 1);
    h.pointer_move(60, 60);
    h.pointer_release(60, 60);
    h.step(1);
    EXPECT_EQ(gs().heawen, 1);
    EXPECT_EQ(gs().acting, 0);
    EXPECT_EQ(p.act, 0);
}

TEST(PausePanel, ContinueResumesAndTheNextPauseCountsAgain) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    tap(h, 30, 30, 30, 30);
    h.step(1);
    EXPECT_EQ(count<objingamecontinuebutton>(), 1);
    EXPECT_EQ(count<objingamegiveupbutton>(), 1);
    EXPECT_EQ(count<objpausezatemneni>(), 1);
    EXPECT_EQ(gs().lastpauses, 1);
    h.step(30);
    EXPECT_GT(count_by_name("objpauseflydirt"), 0);

    // Pressing "continue" and sliding off does not resume.
    tap(h, 640, 320, 640, 600);
    EXPECT_EQ(gs().heawen, 1);
    EXPECT_EQ(first<objingamecontinuebutton>()->image_index, 0);
    // A press begun elsewhere and released over it does.
    h.sounds();
    tap(h, 900, 600, 640, 320);
    EXPECT_EQ(gs().heawen, 0);
    const std::vector<std::string> played = h.sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "so_buttonhit2"), played.end());

    // Paused again while the pieces still fade out: none is made anew, no pause is counted.
    h.step(2);
    ASSERT_EQ(count<objingamecontinuebutton>(), 1);
    tap(h, 30, 30, 30, 30);
    h.step(1);
    EXPECT_EQ(count<objingamecontinuebutton>(), 1);
    EXPECT_EQ(gs().lastpauses, 1);
    tap(h, 640, 320, 640, 320);
    h.step(15);  // the buttons go in 9 steps, the darkening in 13
    EXPECT_EQ(count<objingamecontinuebutton>(), 0);
    EXPECT_EQ(count<objpausezatemneni>(), 0);
    tap(h, 30, 30, 30, 30);
    h.step(1);
    EXPECT_EQ(gs().lastpauses, 2);
}

TEST(PausePanel, BackToCampIsAGiveUpEvenWhileFadingOut) {
    for (bool fading : {false, true}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_field(h);
        tap(h, 30, 30, 30, 30);
        h.step(30);
        if (fading) {
            tap(h, 640, 320, 640, 320);
            ASSERT_EQ(gs().heawen, 0);
        }
        tap(h, 640, 400, 640, 400);
        EXPECT_EQ(h.world().room(), "gamemenu") << "fading " << fading;
        EXPECT_EQ(gs().totalgiveups, 1);
        EXPECT_EQ(gs().totaldeaths, 0);
    }
}

TEST(PausePanel, FadeTimings) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    tap(h, 30, 30, 30, 30);
    h.step(40);
    EXPECT_NEAR(first<objpausezatemneni>()->image_alpha, 0.53, 1e-9);
    EXPECT_NEAR(first<objingamecontinuebutton>()->image_alpha, 1.01, 1e-9);
    gs().heawen = 0;
    h.step(8);
    EXPECT_EQ(count<objingamecontinuebutton>(), 1);
    h.step(1);
    EXPECT_EQ(count<objingamecontinuebutton>(), 0);
    EXPECT_EQ(count<objingamegiveupbutton>(), 0);
    h.step(3);
    EXPECT_EQ(count<objpausezatemneni>(), 1);
    h.step(1);
    EXPECT_EQ(count<objpausezatemneni>(), 0);
}

// The pause's cartridge lets the attack that fired the last one resume and end.
TEST(PausePanel, AnAttackFrozenOnItsLastCartridgeEndsAfterThePause) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.ammo = 1;
    p.nammo = 0;
    h.key_down(fire_key);
    h.step(1);
    h.key_up(fire_key);
    ASSERT_EQ(p.chodim, 0);
    ASSERT_EQ(p.ammo, 0);
    tap(h, 30, 30, 30, 30);
    ASSERT_EQ(gs().heawen, 1);
    h.step(5);
    EXPECT_EQ(p.ammo, 1);  // one cartridge, once
    tap(h, 640, 320, 640, 320);
    ASSERT_EQ(gs().heawen, 0);
    h.step(40);
    EXPECT_EQ(p.chodim, 1);  // the attack ended: he is free again
    EXPECT_EQ(p.ammo, 1);    // and the pause's cartridge was not fired by the old attack
}

}  // namespace cinder
