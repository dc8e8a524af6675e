// The on-screen action buttons with their virtual keys, driven by mouse, touches and the keypad, and the
// touch controls (the buttons with the joystick) held and drawn together.
#include "player/objtouchbuttons.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "player/objplayer.hpp"

using namespace cinder;

namespace {

// The stick's centre with the view at (0, 0).
constexpr double cx = 160, cy = 580;

// A 1280 by 720 play room holding only the player, who makes the touch controls at his creation.
void open_play_room(Harness& h, double dialog = wild_mode) {
    gs().dialog = dialog;
    h.add_room("touchroom", {{"objplayer", 640, 360, {}}}, 1280, 720, nullptr, 0x203020);
    h.room("touchroom");
    h.step(1);
}

objplayer& player() { return *first<objplayer>(); }

// Holds the mouse on the joystick's area for a step, then moves it to (x, y) and steps once more.
void push_to(Harness& h, double x, double y) {
    h.pointer_press(cx, cy);
    h.step(1);
    h.pointer_move(x, y);
    h.step(1);
}

}  // namespace

TEST(TouchControls, JoystickAndFireButtonHeldTogetherByTwoTouches) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    h.touch_down(1, cx, cy);  // the first touch is the pointer
    h.touch_down(2, 1210, 555);
    h.step(1);
    h.touch_move(1, cx + 120, cy - 120);
    h.step(1);
    EXPECT_EQ(gs().acting, 1);
    EXPECT_NEAR(gs().dir, 45, 1e-9);
    EXPECT_EQ(player().act, 1);
    EXPECT_TRUE(keyboard_check(key::numpad0));
    EXPECT_EQ(player().chodim, 0);  // the fire key started an attack while he was steered

    h.touch_up(2, 1210, 555);  // lifting the fire finger leaves the stick engaged
    h.step(1);
    EXPECT_FALSE(keyboard_check(key::numpad0));
    EXPECT_EQ(gs().acting, 1);
    EXPECT_EQ(player().act, 1);
    h.touch_up(1, cx + 120, cy - 120);
    h.step(1);
    EXPECT_EQ(gs().acting, 0);
    EXPECT_EQ(player().act, 0);
}

TEST(TouchButtons, EachKeyFromTouchMouseAndKeypad) {
    struct Case {
        const char* button;
        int code;
        double left, top;
    };
    const Case cases[] = {
        {"objshotbutton", 96, 1150, 495},     {"objminabutton", 97, 1150, 365},
        {"objbarikadabutton", 98, 1150, 235}, {"objconstructbutton", 99, 1150, 105},
        {"objsprintbutton", 100, 1020, 495},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    objplayer& p = player();
    // Keys stay live while their buttons are hidden: a pause, a spent barricade, no sprint ready.
    gs().heawen = 1;
    p.mambarikadu = 0;
    p.ragestate = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const TouchButton* b = static_cast<const TouchButton*>(first_by_name(c.button));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->key_code(), c.code);
        EXPECT_EQ(b->corner().x, c.left);
        EXPECT_EQ(b->corner().y, c.top);

        for (auto [x, y] : {std::pair{c.left + 2, c.top + 2}, std::pair{c.left + 118, c.top + 118}}) {
            h.touch_down(7, x, y);
            h.step(1);
            EXPECT_TRUE(h.world().input().pressed(c.code));
            EXPECT_TRUE(keyboard_check(c.code));
            h.touch_up(7, x, y);
            h.step(1);
            EXPECT_TRUE(h.world().input().released(c.code));
            EXPECT_FALSE(keyboard_check(c.code));
        }
        h.touch_down(7, c.left - 3, c.top + 60);  // just beside the button
        h.step(1);
        EXPECT_FALSE(keyboard_check(c.code));
        h.touch_up(7, c.left - 3, c.top + 60);

        h.pointer_press(c.left + 60, c.top + 60);
        h.step(1);
        EXPECT_TRUE(keyboard_check(c.code));
        h.pointer_release(c.left + 60, c.top + 60);
        h.step(1);
        EXPECT_FALSE(keyboard_check(c.code));

        h.key_down(c.code);  // the keypad's 0 to 4
        h.step(1);
        EXPECT_TRUE(h.world().input().pressed(c.code));
        h.key_up(c.code);
        h.step(1);
        EXPECT_FALSE(keyboard_check(c.code));
    }
}

TEST(TouchButtons, FramesFollowThePlayersState) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    objplayer& p = player();
    const auto& shot = *first<objshotbutton>();
    const auto& mine = *first<objminabutton>();
    const auto& barricade = *first<objbarikadabutton>();
    const auto& construct = *first<objconstructbutton>();
    const auto& sprint = *first<objsprintbutton>();

    p.chodim = 1;
    EXPECT_EQ(shot.shown_frame(p), 0);
    p.chodim = 0;
    EXPECT_EQ(shot.shown_frame(p), 1);

    p.mamminu = 1;
    EXPECT_EQ(mine.shown_frame(p), 1);
    p.mamminu = 0;
    EXPECT_EQ(mine.shown_frame(p), 0);

    p.mambarikadu = 1;
    p.barikadapressed = 0;
    EXPECT_EQ(barricade.shown_frame(p), 1);
    EXPECT_TRUE(construct.shown());
    EXPECT_EQ(construct.shown_frame(p), 0);
    p.barikadapressed = 1;
    EXPECT_EQ(construct.shown_frame(p), 1);
    p.mambarikadu = 0;  // a barricade was put down: the construct button hides
    EXPECT_EQ(barricade.shown_frame(p), 0);
    EXPECT_FALSE(construct.shown());
    EXPECT_TRUE(barricade.shown());

    p.ragestate = 0;
    EXPECT_FALSE(sprint.shown());
    p.ragestate = 1;
    EXPECT_TRUE(sprint.shown());
    const double before = sprint.image_index;
    h.step(1);
    EXPECT_NE(sprint.image_index, before);  // the glow animates
    EXPECT_EQ(sprint.shown_frame(p), sprint.image_index);

    gs().heawen = 1;
    EXPECT_FALSE(shot.shown());
    EXPECT_FALSE(sprint.shown());
    gs().heawen = 0;
    gs().dialog = 30;  // a line step
    EXPECT_FALSE(mine.shown());
    gs().dialog = 0;  // story start draws them
    EXPECT_TRUE(mine.shown());
}

TEST(TouchButtons, CooldownDigits) {
    struct Case {
        double counter;
        const char* mine;
        const char* barricade;
    };
    const Case cases[] = {
        {0, "", ""},      {0.5, "10", "20"}, {1, "10", "20"},  {29, "10", "20"}, {30, "9", "19"},
        {59, "9", "19"},  {60, "8", "18"},   {150, "5", "15"}, {269, "2", "12"}, {270, "1", "11"},
        {299, "1", "11"}, {300, "1", "10"},  {301, "1", "10"}, {569, "1", "2"},  {570, "1", "1"},
        {649, "1", "1"},  {650, "1", ""},    {700, "1", ""},   {-1, "", ""},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    objplayer& p = player();
    const auto& mine = *first<objminabutton>();
    const auto& barricade = *first<objbarikadabutton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        p.minaodpocet = c.counter;
        p.barikadaodpocet = c.counter;
        EXPECT_EQ(mine.digit(p), c.mine);
        EXPECT_EQ(barricade.digit(p), c.barricade);
    }
    EXPECT_EQ(first<objshotbutton>()->digit(p), "");
}

TEST(TouchButtons, NothingIsDrawnWithoutAPlayer) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("emptyroom");
    h.room("emptyroom");
    gs().dialog = wild_mode;
    const auto* b = instance_create<objminabutton>(0, 0);
    EXPECT_FALSE(b->shown());
    h.touch_down(1, 1200, 400);
    h.step(1);
    EXPECT_TRUE(keyboard_check(key::numpad1));  // its key is live all the same
}

TEST(TouchButtons, KeysDieWithTheirButtonsAndTheRoom) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    EXPECT_EQ(h.world().input().virtual_keys().size(), 5u);
    EXPECT_EQ(h.world().input().virtual_keys().front().owner, first<objshotbutton>()->id);

    first<objshotbutton>()->destroy_self();
    h.step(1);
    h.touch_down(1, 1210, 555);  // where the fire button lay
    h.touch_down(2, 1210, 425);  // the mine button
    h.step(1);
    EXPECT_FALSE(keyboard_check(key::numpad0));
    EXPECT_TRUE(keyboard_check(key::numpad1));
    h.touch_up(1, 1210, 555);
    h.touch_up(2, 1210, 425);
    h.step(1);

    h.add_room("menuroom");
    h.room("menuroom");
    EXPECT_TRUE(h.world().input().virtual_keys().empty());
    h.touch_down(1, 1210, 425);
    h.step(1);
    EXPECT_FALSE(keyboard_check(key::numpad1));
}

TEST(TouchControls, DrawnOnlyWhileTheGateIsOpen) {
    struct Case {
        const char* what;
        double heawen, dialog;
        bool drawn;
    };
    const Case cases[] = {
        {"free play", 0, wild_mode, true},
        {"story start", 0, 0, true},
        {"paused", 1, wild_mode, false},
        {"line step", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_play_room(h, c.dialog);
        gs().heawen = c.heawen;
        player().ragestate = 1;
        const Pixels px = drawn(h);
        ASSERT_EQ(px.width, 1280);
        const uint32_t ground = px.at(640, 40);
        // The centres of the stick and of the five buttons.
        for (auto [x, y] : {std::pair{160, 580}, std::pair{1210, 555}, std::pair{1210, 425},
                            std::pair{1210, 295}, std::pair{1210, 165}, std::pair{1080, 555}})
            EXPECT_EQ(px.at(x, y) != ground, c.drawn) << "at " << x << ", " << y;
    }
}

// In a real play room, whose view follows the player away from the room's corner, the controls keep to the
// screen; the picture is left in the test temporary folder to be looked at.
TEST(TouchControls, DrawnOverAScrolledPlayRoom) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    h.room("room2");
    ASSERT_EQ(count<objplayer>(), 1);
    h.step(2);
    ASSERT_NE(h.world().view_corner().x, 0);
    objplayer& p = player();
    p.ragestate = 1;
    p.mamminu = 0;
    p.minaodpocet = 95;  // "7"
    push_to(h, cx + 70, cy - 40);
    const Pixels with = drawn(h);
    ASSERT_TRUE(h.shot(std::filesystem::path(testing::TempDir()) /
                       ("touchcontrols_" + std::to_string(::getpid()) + ".png")));
    gs().heawen = 1;
    const Pixels without = drawn(h);
    for (auto [x, y] :
         {std::pair{205, 555}, std::pair{1210, 555}, std::pair{1210, 425}, std::pair{1080, 555}})
        EXPECT_NE(with.at(x, y), without.at(x, y)) << "at " << x << ", " << y;
}

// A press and a release that arrive between two steps, as a slow frame gathers a quick tap, act as a press
// held for one step: the fire key fires once from the keypad, the mouse on the fire button and a touch on
// it, exactly as a release a step after the press does.
TEST(QuickTaps, AFireTapBetweenTwoStepsFiresOneShotFromEveryInput) {
    constexpr double bx = 1210, by = 555;  // the fire button's middle
    struct Source {
        const char* name;
        std::function<void(Harness&)> press, release;
        bool quick;  // the release comes with the press, before the step
    };
    const Source sources[] = {
        {"keypad", [](Harness& h) { h.key_down(key::numpad0); }, [](Harness& h) { h.key_up(key::numpad0); },
         true},
        {"mouse", [](Harness& h) { h.pointer_press(bx, by); }, [](Harness& h) { h.pointer_release(bx, by); },
         true},
        {"touch", [](Harness& h) { h.touch_down(5, bx, by); }, [](Harness& h) { h.touch_up(5, bx, by); },
         true},
        {"keypad a step apart", [](Harness& h) { h.key_down(key::numpad0); },
         [](Harness& h) { h.key_up(key::numpad0); }, false},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        gs().dialog = wave_game_mode;
        h.room("room2");
        h.step(5);
        ASSERT_EQ(player().ammo, 10);
        s.press(h);
        if (s.quick) s.release(h);
        h.step(1);
        EXPECT_TRUE(keyboard_check(key::numpad0));
        EXPECT_TRUE(h.world().input().pressed(key::numpad0));
        EXPECT_FALSE(h.world().input().released(key::numpad0));
        if (!s.quick) s.release(h);
        h.step(1);
        EXPECT_FALSE(keyboard_check(key::numpad0));
        EXPECT_TRUE(h.world().input().released(key::numpad0));
        h.step(30);
        EXPECT_EQ(player().ammo, 9);
    }
}

// A flick of the stick between two steps engages it for a step, pushed toward the flick, as a touch held
// there for one step does; the next step lets it go.
TEST(QuickTaps, AFlickOfTheStickBetweenTwoStepsEngagesItForAStep) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "a step apart");
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_play_room(h);
        h.touch_down(1, cx + 90, cy - 90);
        if (quick) h.touch_up(1, cx + 90, cy - 90);
        h.step(1);
        EXPECT_EQ(gs().acting, 1);
        EXPECT_NEAR(gs().dir, 45, 1e-9);
        EXPECT_EQ(player().act, 1);
        if (!quick) h.touch_up(1, cx + 90, cy - 90);
        h.step(1);
        EXPECT_EQ(gs().acting, 0);
        EXPECT_EQ(player().act, 0);
    }
}
