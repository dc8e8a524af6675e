// The camp's buttons that start games and open screens, "Back" and "Skip".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/audio.hpp"
#include "platform/harness.hpp"
#include "tests/platform/taps.hpp"

using namespace cinder;

namespace {

using Sounds = std::vector<std::string>;

// The camp's buttons, each placed away from where it belongs: they take their own places.
void open_camp(Harness& h) {
    // The list has no objgowildbutton, so the one LeaveCampAndPlayTutorial finds was created by
    // another instance. Adding it here would make that test's count of one fail.
    h.add_room("testcamp", {{"objgogamebutton", 645, 200, {}},
                            {"objgoscenariobutton", 10, 10, {}},
                            {"objcapebutton", 20, 20, {}},
                            {"objgopetbutton", 30, 30, {}},
                            {"objarmorybutton", 40, 40, {}},
                            {"objgunsmithbutton", 50, 50, {}},
                            {"objoptionsbutton", 60, 60, {}},
                            {"objstatsbutton", 70, 70, {}},
                            {"objleaderboardsbutton", 80, 80, {}},
                            {"objexitbutton", 90, 90, {}}});
    h.room("testcamp");
    // The tests read positions and tap only after this step, so they see the buttons where the
    // first step leaves them.
    h.step(1);
}

// True when `played` begins with `expected`.
bool starts_with(const Sounds& played, const Sounds& expected) {
    // The size test must come first: this form of std::equal takes no end for the second range and
    // would read past a shorter `played`.
    return played.size() >= expected.size() && std::equal(expected.begin(), expected.end(), played.begin());
}

}  // namespace

// Each case rebuilds the camp, taps one button, checks the screen it opens and then leaves through
// Back. The harness is shared, so the camp has to be opened again for every case.
TEST(MenuButtons, CampButtonsOpenTheirScreens) {
    struct Case {
        const char* button;
        double x, y;
        const char* room;
        Sounds sounds;
    };
    // These lists are compared whole, so order and number count. For the pet, towers and fortress
    // screens a second sound of any kind would fail the case.
    const Sounds hit = {"so_buttonhit1"}, hit_click = {"so_buttonhit1", "so_buttonhit2"};
    const Sounds hit_open = {"so_buttonhit1",
                             "so_shopopen"};  // the options, statistics and bosses screens sound as they open
    const Case cases[] = {
        {"objcapebutton", 149, 315, "capemenu", hit_open},
        {"objgopetbutton", 149, 362, "petmenu", hit},
        {"objarmorybutton", 149, 409, "towersmenu", hit},
        {"objgunsmithbutton", 149, 456, "fortressmenu", hit},
        {"objoptionsbutton", 149, 503, "options", hit_open},
        {"objstatsbutton", 149, 550, "statisticsroom", hit_open},
        {"objleaderboardsbutton", 149, 597, "leaderboardsroom", hit_click},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        open_camp(h);
        Instance* b = first_by_name(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->x, c.x) << c.button;
        EXPECT_EQ(b->y, c.y) << c.button;
        // Empties the list of whatever played while the camp opened, since the comparison after
        // the tap is exact.
        h.sounds();
        tap(h, c.x, c.y);
        EXPECT_EQ(h.world().room(), c.room) << c.button;
        EXPECT_EQ(h.sounds(), c.sounds) << c.button;
        // Every sub-screen has its way back to the camp.
        ASSERT_EQ(count_by_name("objbackbutton"), 1) << c.room;
        // Parks the pointer in the corner for a step and then drops the sounds so far, so the next
        // list starts with what the tap on Back causes.
        h.pointer_move(0, 0);
        h.step(1);
        h.sounds();
        tap(h, 149, 690);
        EXPECT_EQ(h.world().room(), "gamemenu") << c.room;
        // Only the beginning is compared, because entering gamemenu can add its music after the
        // two button sounds.
        EXPECT_TRUE(starts_with(h.sounds(), hit_click)) << c.room;
    }
}

TEST(MenuButtons, FightStartsTheChosenMapsWaveGame) {
    struct Case {
        double chosenmap;
        const char* room;
        double typstromu;
    };
    // The last case is a map number that no map has (an edited save file): it starts the first map.
    const Case cases[] = {{0, "room2", 1}, {1, "room1", 0}, {2, "room4", 1},
                          {3, "room3", 2}, {4, "room5", 3}, {7, "room2", 1}};
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        open_camp(h);
        Instance* fight = first_by_name("objgogamebutton");
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->x, 640);  // placed at 645, it moves 5 pixels left
        gs().chosenmap = c.chosenmap;
        // -1 and 0 differ from every expected typstromu and from the expected dialog of 550, so
        // the checks prove that the tap wrote both. They are set again for each case because the
        // state carries over.
        gs().typstromu = -1;
        gs().dialog = 0;
        gs().heawen = 0;
        // Read just before the tap: the counter keeps growing over the cases, so only the
        // difference of 1 can be checked.
        const double starts = gs().totalstarts;
        tap(h, 640, 200);
        EXPECT_EQ(h.world().room(), c.room) << c.chosenmap;
        EXPECT_EQ(gs().typstromu, c.typstromu) << c.chosenmap;
        EXPECT_EQ(gs().dialog, 550) << c.chosenmap;
        EXPECT_EQ(gs().totalstarts, starts + 1) << c.chosenmap;
        EXPECT_EQ(gs().heawen, 0) << c.chosenmap;
        // The number is left as it was. In the last case 7 opens room2 with typstromu 1, the same
        // as map 0, yet chosenmap stays 7.
        EXPECT_EQ(gs().chosenmap, c.chosenmap);
    }
}

TEST(MenuButtons, LeaveCampAndPlayTutorial) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_camp(h);
    // "play tutorial" brought exactly one "leave camp", and both hold their places.
    ASSERT_EQ(count_by_name("objgowildbutton"), 1);
    Instance* wild = first_by_name("objgowildbutton");
    // Pushes the button off its place on purpose. One step brings x back from 300 to 470, so the
    // position is set again while the room runs and not just at creation.
    wild->x = 300;
    h.step(1);
    EXPECT_EQ(wild->x, 470);
    EXPECT_EQ(wild->y, 50);

    // All four values differ from what the tap must leave behind: 3 becomes 0, 2 becomes 0, 1
    // becomes 0 and 550 becomes 200.
    gs().chosenmap = 3;
    gs().typstromu = 2;
    gs().heawen = 1;
    gs().dialog = 550;
    tap(h, 470, 50);
    EXPECT_EQ(h.world().room(), "wildroom1");
    EXPECT_EQ(gs().chosenmap, 0);  // the camp shows "redwaste" after the next return
    EXPECT_EQ(gs().typstromu, 0);
    EXPECT_EQ(gs().heawen, 0);
    EXPECT_EQ(gs().dialog, 200);

    // The first tap left the camp, so it is opened again and the same values are restored. The
    // tutorial differs in two ways: it keeps the chosen map at 3, and it sets dialog to 0 instead
    // of 200.
    open_camp(h);
    gs().chosenmap = 3;
    gs().typstromu = 2;
    gs().heawen = 1;
    gs().dialog = 550;
    tap(h, 780, 50);
    EXPECT_EQ(h.world().room(), "introscene1");
    EXPECT_EQ(gs().chosenmap, 3);
    EXPECT_EQ(gs().typstromu, 0);
    EXPECT_EQ(gs().heawen, 0);
    EXPECT_EQ(gs().dialog, 0);
}

TEST(MenuButtons, ExitEndsTheGame) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_camp(h);
    h.sounds();
    tap(h, 149, 644);
    // The world only records that the game has ended, so the harness can still be asked for the
    // sounds afterwards.
    EXPECT_TRUE(h.world().game_ended());
    EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_buttonhit2"}));
}

TEST(MenuButtons, HoldingSpaceOnTheCampOpensTheLeaderboard) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_camp(h);
    // 32 is the code of the space key. It is held and not released, so the screen must open while
    // the key is down.
    h.key_down(32);
    h.step(1);
    EXPECT_EQ(h.world().room(), "leaderboardsroom");
}

TEST(MenuButtons, AReleaseOverAButtonActsEvenWhenThePressBeganElsewhere) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_camp(h);
    // The press lands away from the button checked below, and the pointer is then dragged onto it
    // while still held. The button must show its second image during the hold and act on the
    // release alone.
    h.pointer_press(640, 500);
    h.step(1);
    h.pointer_move(149, 315);
    h.step(1);
    EXPECT_EQ(first_by_name("objcapebutton")->image_index, 1);
    h.pointer_release(149, 315);
    h.step(1);
    EXPECT_EQ(h.world().room(), "capemenu");
}

TEST(MenuButtons, BackAndSkipKeepTheMusicOnlyWithSoundsOn) {
    for (double sounds : {1.0, 0.0}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().sounds = sounds;
        // Each pass tests two buttons in turn, first Back through statisticsroom and then Skip
        // through introscene1.
        h.room("statisticsroom");
        h.step(1);
        EXPECT_EQ(audio().is_playing("so_human1"), sounds == 1);
        // Stops the music that Back started. Otherwise it would still be playing and the check on
        // Skip would pass by itself.
        audio().stop_all();
        h.room("introscene1");
        // Skip alone: the placeholder's Back button would start the music too.
        destroy_all_by_name("objbackbutton");
        create_by_name("objskipbutton", 0, 0);
        // Emptied after the button is created and before the step, so only a start within that
        // step is seen. The room already has its own objskipbutton beside this one, yet so_human1
        // may be listed just once.
        h.sounds();
        h.step(1);
        EXPECT_EQ(audio().is_playing("so_human1"), sounds == 1);
        EXPECT_EQ(h.sounds(), sounds == 1 ? Sounds{"so_human1"} : Sounds{});
    }
}

TEST(MenuButtons, SkipFadesInAndGoesToTheNextRoom) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const auto& order = h.world().room_order();
    const auto at = std::find(order.begin(), order.end(), "introscene1");
    // The first test guards the second, so at + 1 is formed only from a valid position. The
    // expected room is taken from the room order and not written out, so introscene1 must not be
    // the last room.
    ASSERT_TRUE(at != order.end() && at + 1 != order.end());
    h.room("introscene1");
    Instance* skip = first_by_name("objskipbutton");  // the caption room's own
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->x, 149);
    EXPECT_EQ(skip->y, 690);
    EXPECT_EQ(skip->image_alpha, 0);
    // A gain of 0.02 a step gives 0.50 after 25 steps and 0.52 after 26. The ten further steps
    // show that the fade stops there, short of fully opaque.
    h.step(25);
    EXPECT_LT(skip->image_alpha, 0.51);
    h.step(1);
    EXPECT_NEAR(skip->image_alpha, 0.52, 1e-9);
    h.step(10);
    EXPECT_NEAR(skip->image_alpha, 0.52, 1e-9);
    h.sounds();
    tap(h, 149, 690);
    // Uses the iterator found before the rooms changed, so the room order must not be altered
    // during this test.
    EXPECT_EQ(h.world().room(), *(at + 1));
    EXPECT_TRUE(starts_with(h.sounds(), {"so_buttonhit1", "so_buttonhit2"}));
}
