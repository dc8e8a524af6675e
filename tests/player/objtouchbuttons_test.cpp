// The touch controls of the play rooms: the virtual joystick and its area, and the five on-screen action
// buttons with their virtual keys, driven by mouse, touches and the keypad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gamestate.hpp"
#include "frontend/modes.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/tiled.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "player/objtouchbuttons.hpp"

using namespace cinder;

namespace {

// The stick's centre with the view at (0, 0).
constexpr double cx = joystick_centre_x, cy = joystick_centre_y;

// A 1280 by 720 play room holding only the player, who makes the touch controls at his creation.
void open_play_room(Harness& h, double dialog = wild_mode) {
    gs().dialog = dialog;
    auto data = std::make_shared<RoomData>();
    data->name = "touchroom";
    data->width = 1280;
    data->height = 720;
    data->background_bgr = 0x203020;
    data->objects = {{"objplayer", 640, 360, {}}};
    h.world().add_room({"touchroom", data, nullptr});
    h.room("touchroom");
    h.step(1);
}

objplayer& player() { return *first<objplayer>(); }
objjoystick& stick() { return *first<objjoystick>(); }

// Holds the mouse on the joystick's area for a step, then moves it to (x, y) and steps once more.
void push_to(Harness& h, double x, double y) {
    h.pointer_press(cx, cy);
    h.step(1);
    h.pointer_move(x, y);
    h.step(1);
}

// One frame drawn for real, read back.
Pixels drawn(Harness& h) {
    h.world().draw();
    Pixels px;
    canvas().read_pixels(px);
    return px;
}

}  // namespace

TEST(Joystick, PointerPositionsGiveDirectionAndWalking) {
    struct Case {
        double dx, dy;  // from the stick's centre
        double dir, act, frame;
    };
    const Case cases[] = {
        {100, 0, 0, 1, joystick_frame_pushed},          {0, -100, 90, 1, joystick_frame_pushed},
        {-100, 0, 180, 1, joystick_frame_pushed},       {0, 100, 270, 1, joystick_frame_pushed},
        {70, -70, 45, 1, joystick_frame_pushed},        {-60, 60, 225, 1, joystick_frame_pushed},
        {50, 0, 0, 1, joystick_frame_pushed},           {0, -50, 90, 1, joystick_frame_pushed},
        {30, -40, 53.130102, 1, joystick_frame_pushed},  // exactly 50 px on a diagonal
        {49.9, 0, 0, 0, joystick_frame_centred},        {-49.9, 0, 0, 0, joystick_frame_centred},
        {0, 0, 0, 0, joystick_frame_centred},
    };
    for (double option : {0.0, 2.0}) {  // the drawing scale leaves the dead zone at 50 px
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "joyoption " << option << ", pointer at +" << c.dx << ", +" << c.dy);
            Harness h;
            ASSERT_TRUE(h.ok()) << h.error();
            gs().joyoption = option;
            open_play_room(h);
            push_to(h, cx + c.dx, cy + c.dy);
            EXPECT_EQ(gs().acting, 1);
            EXPECT_NEAR(gs().dir, c.dir, 1e-4);
            EXPECT_EQ(player().act, c.act);
            EXPECT_EQ(stick().image_index, c.frame);
            if (c.act == 1) {
                EXPECT_NEAR(stick().image_angle, c.dir, 1e-4);
            }

            h.pointer_release(cx + c.dx, cy + c.dy);
            h.step(1);
            EXPECT_EQ(gs().acting, 0);
            EXPECT_EQ(gs().dir, 0);
            EXPECT_EQ(player().act, 0);
            EXPECT_EQ(stick().image_index, joystick_frame_released);
        }
    }
}

TEST(Joystick, PushedStickWalksThePlayerAndCentringKeepsTheLastAngle) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    EXPECT_EQ(stick().image_index, joystick_frame_centred);  // before the first touch
    const double x0 = player().x;
    push_to(h, cx + 100, cy);
    h.step(5);
    EXPECT_GT(player().x, x0 + 20);

    h.pointer_move(cx + 10, cy - 10);  // back inside the dead zone: he stands, the knob keeps its angle
    h.step(1);
    EXPECT_EQ(player().act, 0);
    EXPECT_EQ(stick().image_index, joystick_frame_centred);
    EXPECT_EQ(stick().image_angle, 0);
    h.pointer_move(cx, cy - 80);
    h.step(1);
    EXPECT_EQ(stick().image_angle, 90);
    h.pointer_move(cx + 5, cy);
    h.step(1);
    EXPECT_EQ(stick().image_angle, 90);
    h.pointer_release(cx + 5, cy);
    h.step(1);
    EXPECT_EQ(stick().image_angle, 90);
}

TEST(Joystick, DragOntoTheAreaEngagesAndSteeringGoesOnOutsideIt) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    h.pointer_press(640, 300);  // begins in the field
    h.step(1);
    EXPECT_EQ(gs().acting, 0);
    h.pointer_move(200, 600);
    h.step(1);
    EXPECT_EQ(gs().acting, 1);
    h.pointer_move(700, 300);  // far outside the area
    h.step(1);
    EXPECT_EQ(gs().acting, 1);
    EXPECT_NEAR(gs().dir, point_direction(cx, cy, 700, 300), 1e-9);
    EXPECT_EQ(player().act, 1);
    h.pointer_release(700, 300);  // released anywhere
    h.step(1);
    EXPECT_EQ(gs().acting, 0);
    EXPECT_EQ(player().act, 0);
}

TEST(Joystick, AreaIsGatedByPauseLineStepsAndStoryStart) {
    struct Case {
        const char* what;
        double heawen, dialog;
        bool engages, drawn;
    };
    const Case cases[] = {
        {"free play", 0, wild_mode, true, true}, {"task step", 0, 17, true, true},
        {"paused", 1, wild_mode, false, false},  {"line step 5", 0, 5, false, false},
        {"line step 43", 0, 43, false, false},   {"story start", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_play_room(h, c.dialog);
        gs().heawen = c.heawen;
        push_to(h, cx + 100, cy);
        h.step(2);
        EXPECT_EQ(gs().acting, c.engages ? 1 : 0);
        EXPECT_EQ(player().act, c.engages ? 1 : 0);
        EXPECT_EQ(stick().shown(), c.drawn);
    }
}

TEST(Joystick, MakingTheControlsEndsAPause) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    gs().heawen = 1;
    instance_create<objjoyterritory>(0, 0);
    EXPECT_EQ(gs().heawen, 0);
}

TEST(Joystick, CentreFollowsAScrollingViewAStepLate) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    h.pointer_press(cx, cy);
    h.step(1);
    View& v = h.world().view(0);
    v.x = 400;  // the view jumps; the stick still stands where the last step left it
    v.y = 200;
    h.pointer_move(cx + 100, cy);  // the pointer is the same screen point, 400 px further right in the room
    h.step(1);
    EXPECT_NEAR(gs().dir, point_direction(cx, cy, 400 + cx + 100, 200 + cy), 1e-9);
    EXPECT_EQ(stick().x, 400 + cx);
    EXPECT_EQ(stick().y, 200 + cy);
    h.step(1);
    EXPECT_NEAR(gs().dir, 0, 1e-9);
    EXPECT_EQ(first<objjoyterritory>()->x, 400 + joyterritory_x);
    EXPECT_EQ(first<objjoyterritory>()->y, 200 + joyterritory_y);
}

TEST(Joystick, ScaleByOption) {
    EXPECT_EQ(joystick_scale(0), 1);
    EXPECT_EQ(joystick_scale(1), 1.25);
    EXPECT_EQ(joystick_scale(2), 1.45);
    EXPECT_EQ(joystick_scale(3), 0);
    EXPECT_EQ(joystick_scale(-1), 0);
    EXPECT_EQ(joystick_scale(0.5), 0);
}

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
    auto data = std::make_shared<RoomData>();
    data->name = "emptyroom";
    data->width = 1280;
    data->height = 720;
    h.world().add_room({"emptyroom", data, nullptr});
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

    auto data = std::make_shared<RoomData>();
    data->name = "menuroom";
    data->width = 1280;
    data->height = 720;
    h.world().add_room({"menuroom", data, nullptr});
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

TEST(TouchControls, JoystickDrawingGrowsWithTheOption) {
    // A point 115 px left of the centre lies outside the base at scale 1 and inside it at 1.45.
    for (auto [option, inside] : {std::pair{0.0, false}, std::pair{2.0, true}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().joyoption = option;
        open_play_room(h);
        const Pixels px = drawn(h);
        EXPECT_EQ(px.at(static_cast<int>(cx) - 115, static_cast<int>(cy)) != px.at(640, 40), inside)
            << "joyoption " << option;
    }
}

TEST(TouchControls, StickEngagesWhileTheDeathRunsButNothingIsDrawn) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    if (!types().find("objplayerdeath")) GTEST_SKIP() << "the player's death is not built yet";
    player().zivot = 0;
    h.step(2);
    ASSERT_EQ(count_by_name("objplayerdeath"), 1);
    push_to(h, cx + 100, cy);
    EXPECT_EQ(gs().acting, 1);
    EXPECT_FALSE(stick().shown());
    EXPECT_FALSE(first<objminabutton>()->shown());
}

// In a real play room, whose view follows the player away from the room's corner, the controls keep to the
// screen; the picture is left in the test temporary folder to be looked at.
TEST(TouchControls, DrawnOverAScrolledPlayRoom) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 550;
    h.room("room2");
    if (count<objplayer>() == 0) instance_create<objplayer>(1280, 960);
    h.step(2);
    ASSERT_NE(h.world().view_corner().x, 0);
    objplayer& p = player();
    p.ragestate = 1;
    p.mamminu = 0;
    p.minaodpocet = 95;  // "7"
    push_to(h, cx + 70, cy - 40);
    const Pixels with = drawn(h);
    ASSERT_TRUE(h.shot(std::filesystem::path(testing::TempDir()) / ("touchcontrols_" + std::to_string(::getpid()) + ".png")));
    gs().heawen = 1;
    const Pixels without = drawn(h);
    for (auto [x, y] :
         {std::pair{205, 555}, std::pair{1210, 555}, std::pair{1210, 425}, std::pair{1080, 555}})
        EXPECT_NE(with.at(x, y), without.at(x, y)) << "at " << x << ", " << y;
}
