// The tutorial's road: from the first launch through the camp's "play tutorial", the intro cut-scenes
// (skipped the first time, watched the second), every step of the story by the player's own input (the
// joystick, the action keys, taps on the lines) and the tent, back to the camp with the tutorial's end saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "roads.hpp"
#include "story/objbombbarrel.hpp"
#include "story/objdialogplayer.hpp"
#include "story/objstewart.hpp"

namespace cinder {
namespace {

using namespace roads;

constexpr int scene_wait_limit = 2000;  // steps; the longest caption leaves on its 581st, a cut-scene sooner
constexpr int walk_limit = 1500;        // steps for one leg of a walk
constexpr double arrived_within = 6;    // px from a leg's end
constexpr double stick_push = 100;      // px from the joystick's centre: well past its dead zone
constexpr double screen_middle_x = 640, screen_middle_y = 360;

// Like reach(), with room for the intro's long captions and cut-scenes: the limit holds for each room.
bool reach_slowly(Harness& h, const std::string& room, std::vector<std::string>* passed) {
    for (int n = 0; n < scene_wait_limit && h.world().room() != room; ++n) {
        const std::string before = h.world().room();
        h.step(1);
        if (h.world().room() != before) {
            passed->push_back(h.world().room());
            n = 0;
        }
    }
    return h.world().room() == room;
}

objplayer& player() { return *first<objplayer>(); }

// A tap on the middle of the screen: a press and a release, a step each.
void tap_screen(Harness& h) {
    h.pointer_press(screen_middle_x, screen_middle_y);
    h.step(1);
    h.pointer_release(screen_middle_x, screen_middle_y);
    h.step(1);
}

// Taps through the line steps until the story reaches `step`; false when a tap no longer moves it.
bool tap_lines_to(Harness& h, double step) {
    for (int k = 0; k < 60 && gs().dialog < step; ++k) tap_screen(h);
    return gs().dialog == step;
}

// Steps until the story reaches `step`, at most `limit` steps.
bool wait_for_step(Harness& h, double step, int limit) {
    for (int n = 0; n < limit && gs().dialog != step; ++n) h.step(1);
    return gs().dialog == step;
}

// The joystick held toward each point in turn, in room coordinates, the way a thumb steers: every step the
// stick is pushed toward the point from where the player stands. Lifted at the end, or when the story moves
// on at a task's end (which freezes the player), or when the room is left. Leaves the player where he
// stopped; false when a leg never ended.
bool walk(Harness& h, std::initializer_list<Vec2> points, std::vector<std::string>* passed = nullptr) {
    const double step_before = gs().dialog;
    h.pointer_press(joystick_centre_x, joystick_centre_y);
    h.step(1);
    bool ok = true;
    for (const Vec2& to : points) {
        int n = 0;
        for (; n < walk_limit && gs().dialog == step_before; ++n) {
            const objplayer* p = first<objplayer>();
            if (!p || point_distance(p->x, p->y, to.x, to.y) < arrived_within) break;
            const double dir = point_direction(p->x, p->y, to.x, to.y) * M_PI / 180;
            h.pointer_move(joystick_centre_x + stick_push * std::cos(dir),
                           joystick_centre_y - stick_push * std::sin(dir));
            const std::string before = h.world().room();
            h.step(1);
            if (passed && h.world().room() != before) passed->push_back(h.world().room());
        }
        if (n == walk_limit) {
            ADD_FAILURE() << "the walk to " << to.x << ", " << to.y << " stopped at " << player().x << ", "
                          << player().y << " in step " << gs().dialog;
            ok = false;
            break;
        }
    }
    h.pointer_release(joystick_centre_x, joystick_centre_y);
    h.step(1);
    return ok;
}

// A nudge of the joystick toward `degrees`: the player turns that way, a pace or two on. The stick reads the
// pointer a step after it engages, and the player walks on the stick's word of the step before.
void face(Harness& h, double degrees) {
    const double dir = degrees * M_PI / 180;
    h.pointer_press(joystick_centre_x, joystick_centre_y);
    h.step(1);
    h.pointer_move(joystick_centre_x + stick_push * std::cos(dir),
                   joystick_centre_y - stick_push * std::sin(dir));
    h.step(2);
    h.pointer_release(joystick_centre_x, joystick_centre_y);
    h.step(1);
}

// The fire key held until `done` holds, at most `limit` steps; released after.
template <class F>
bool fire_until(Harness& h, F done, int limit) {
    h.key_down(fire_key);
    int n = 0;
    for (; n < limit && !done(); ++n) h.step(1);
    h.key_up(fire_key);
    h.step(1);
    return done();
}

// The whole story, from its first line to the tent; the rooms entered on the way to the tent go to `passed`.
void play_tutorial(Harness& h, std::vector<std::string>* passed) {
    // The story opens on the player's own line; its first release starts the first task.
    ASSERT_EQ(gs().dialog, 1);
    std::vector<std::string> heard = h.sounds();
    const auto hear = [&] {
        const std::vector<std::string> now = h.sounds();
        heard.insert(heard.end(), now.begin(), now.end());
        return now;
    };
    tap_screen(h);
    ASSERT_EQ(gs().dialog, 2);
    EXPECT_EQ(times_played(hear(), "so_queststarted"), 1);

    // 2, "lone survivor": east along the path onto the quest trigger.
    ASSERT_TRUE(walk(h, {{480, 1205}}));
    ASSERT_EQ(gs().dialog, 3);
    EXPECT_EQ(times_played(hear(), "so_questcompleted"), 1);

    // 3 to 16: the guide walks up and talks; the player is held still meanwhile.
    ASSERT_TRUE(tap_lines_to(h, 17));

    // 17, "I can help you": south and east to the shooting stand, meeting the guide from below.
    ASSERT_TRUE(walk(h, {{480, 1550}, {1390, 1550}}));
    ASSERT_TRUE(wait_for_step(h, 18, walk_limit));
    EXPECT_EQ(player().act, 0) << "frozen for the lines";

    // 18 to 20: his shooting demonstration ends step 19 by itself.
    ASSERT_TRUE(tap_lines_to(h, 19));
    ASSERT_TRUE(wait_for_step(h, 20, walk_limit));
    ASSERT_TRUE(tap_lines_to(h, 21));

    // 21, "Sniper": up to the line the blocker keeps, facing north, five hits on the middle target.
    ASSERT_TRUE(walk(h, {{1390, 1400}}));
    face(h, 90);
    EXPECT_EQ(player_facing(player().direction), 90);
    ASSERT_TRUE(fire_until(
        h, [] { return gs().dialog == 22; }, walk_limit))
        << "hits " << first<objdialogplayer>()->zasazen;
    EXPECT_EQ(first<objdialogplayer>()->zasazen, 5);

    // 22, then 23, "Follower": east after the guide, who goes by the bend to the building point; the player
    // waits below it until the guide has stopped there, then comes up to him.
    ASSERT_TRUE(tap_lines_to(h, 23));
    ASSERT_TRUE(walk(h, {{2200, 1400}}));
    const objstewart& guide = *first<objstewart>();
    for (int n = 0; n < walk_limit && (guide.twentythreewalk < 2 || guide.speed != 0); ++n) h.step(1);
    ASSERT_TRUE(walk(h, {{2200, 1320}}));
    ASSERT_EQ(gs().dialog, 24);

    // 24 ends with his barricade; 25 and 26 are lines.
    ASSERT_TRUE(wait_for_step(h, 25, walk_limit));
    ASSERT_TRUE(tap_lines_to(h, 27));

    // 27, "Constructer eye": the preview key held beside him.
    h.key_down(construct_key);
    for (int n = 0; n < walk_limit && gs().dialog == 27; ++n) h.step(1);
    h.key_up(construct_key);
    h.step(1);
    ASSERT_EQ(gs().dialog, 28);

    // 28, then 29, "engineer": a pace east to face away from him, a barricade, a mine.
    ASSERT_TRUE(tap_lines_to(h, 29));
    face(h, 0);
    EXPECT_EQ(player_facing(player().direction), 0);
    h.key_down(barricade_key);
    h.step(1);
    h.key_up(barricade_key);
    h.step(1);
    h.key_down(mine_key);
    h.step(1);
    h.key_up(mine_key);
    h.step(2);
    ASSERT_EQ(gs().dialog, 30);

    // 30 to 37, then 38, "destroy barrel": west, between the targets, up to the blocked entrance, and shots
    // at the barrel.
    ASSERT_TRUE(tap_lines_to(h, 38));
    ASSERT_TRUE(walk(h, {{1470, 1200}, {1470, 970}, {1390, 970}}));
    face(h, 90);
    EXPECT_EQ(player_facing(player().direction), 90);
    ASSERT_TRUE(fire_until(
        h, [] { return gs().dialog == 39; }, walk_limit))
        << player().x << ", " << player().y;
    EXPECT_EQ(count<objbombbarrel>(), 0);

    // 39, "I'm done there": back to the guide.
    ASSERT_TRUE(walk(h, {{1470, 970}, {1470, 1280}, {2140, 1280}}));
    ASSERT_TRUE(wait_for_step(h, 40, 5));

    // 40 to 43, then 44, "Rest is best": west along the range and up to the tent in sight.
    ASSERT_TRUE(tap_lines_to(h, 44));
    hear();
    ASSERT_TRUE(walk(h, {{1900, 1280}, {1900, 1180}}, passed));
    EXPECT_EQ(times_played(hear(), "so_questcompleted"), 1) << "the tent";

    // Every task begun and ended with its sound, a beep for each line moved on, the barrel's blast.
    EXPECT_EQ(times_played(heard, "so_queststarted"), 8);
    EXPECT_EQ(times_played(heard, "so_questcompleted"), 6);
    EXPECT_EQ(times_played(heard, "so_txtbeep"), 26);
    EXPECT_EQ(times_played(heard, "so_landmineexplosion"), 1);
}

const std::vector<std::string> intro_chain = {"introscene2", "scene4",      "scene1",
                                              "scene2",      "introscene3", "storyroom1"};

// "play tutorial" from the camp: the intro's first room, at the story's start.
void play_tutorial_from_the_camp(Harness& h) {
    h.sounds();
    tap(h, "objgoscenariobutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1) << "the pointer coming onto the button";
    ASSERT_EQ(h.world().room(), "introscene1");
    EXPECT_EQ(gs().dialog, 0);
}

// The tent at the story's last step: the quest's sound, map 1 chosen, the camp, which saves it.
void back_at_the_camp(Harness& h, const std::vector<std::string>& passed) {
    EXPECT_EQ(passed, (std::vector<std::string>{"gamemenu"}));
    ASSERT_EQ(h.world().room(), "gamemenu");
    EXPECT_EQ(gs().dialog, 44);
    h.step(2);
    EXPECT_EQ(h.world().room(), "gamemenu")
        << "the thumb lifted from the joystick presses nothing in the camp";
    const Saved s = saved(h);
    EXPECT_EQ(s.str("name"), "Ann");
    EXPECT_EQ(s.num("chosenmap"), 1);
}

// The tutorial is taken twice, which the camp allows: the first time the intro is skipped room by room, the
// second time it is watched to its end; each time the whole story is played and the tent leads to the camp.
TEST(Roads, TheTutorialTwiceIntroSkippedThenWatchedBackToTheCampWithTheMapSaved) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    first_launch(h);

    play_tutorial_from_the_camp(h);
    {
        std::vector<std::string> passed;
        for (size_t k = 0; k < intro_chain.size() && h.world().room() != "storyroom1"; ++k) {
            tap(h, "objskipbutton");
            passed.push_back(h.world().room());
        }
        EXPECT_EQ(passed, intro_chain);
        const std::vector<std::string> heard = h.sounds();
        EXPECT_EQ(times_played(heard, "so_buttonhit2"), 6);
        EXPECT_EQ(times_played(heard, "so_playerdeath"), 0) << "skipped before Bardin falls";
    }
    h.step(1);
    ASSERT_EQ(h.world().room(), "storyroom1");
    {
        std::vector<std::string> passed;
        play_tutorial(h, &passed);
        back_at_the_camp(h, passed);
    }

    // Another map chosen in the camp; the tutorial's end chooses map 1 again.
    h.pointer_move(1122, 269);  // over the first row of the map list
    h.step(1);
    ASSERT_EQ(gs().chosenmap, 4);
    // The watched intro plays from a seed of its own, so its luck is the scene's alone, whatever the earlier
    // rooms drew.
    random_seed(HarnessOptions{}.seed);
    play_tutorial_from_the_camp(h);
    {
        std::vector<std::string> passed;
        const bool arrived = reach_slowly(h, "storyroom1", &passed);
        EXPECT_EQ(passed, intro_chain);
        ASSERT_TRUE(arrived);
        const std::vector<std::string> heard = h.sounds();
        // With the intro's seed one ghoul reaches him before his shots fell it.
        EXPECT_EQ(times_played(heard, "so_playerdeath"), 1) << "Bardin falls once in the walk to the river";
        EXPECT_GT(times_played(heard, "so_shot1"), 0);
        EXPECT_GT(times_played(heard, "so_shot3"), 0);
        EXPECT_EQ(gs().dialog, 0);
    }
    h.step(1);
    {
        std::vector<std::string> passed;
        play_tutorial(h, &passed);
        back_at_the_camp(h, passed);
    }
}

}  // namespace
}  // namespace cinder
