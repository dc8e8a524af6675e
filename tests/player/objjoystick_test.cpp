// The virtual joystick and its touch area: direction and walking from the held pointer, the dead zone, the
// gate, the centre that trails a scrolling view, and the drawing's scale.
#include "player/objjoystick.hpp"

#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "player/objplayer.hpp"
#include "player/objtouchbuttons.hpp"

using namespace cinder;

namespace {

// The stick's centre with the view at (0, 0).
constexpr double cx = 160, cy = 580;
constexpr double wild_mode = 200;

// The stick's frames.
constexpr double centred = 0, released = 1, pushed = 2;

// A 1280 by 720 play room holding only the player, who makes the touch controls at his creation.
void open_play_room(Harness& h, double dialog = wild_mode) {
    gs().dialog = dialog;
    h.add_room("touchroom", {{"objplayer", 640, 360, {}}}, 1280, 720, nullptr, 0x203020);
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

}  // namespace

TEST(Joystick, PointerPositionsGiveDirectionAndWalking) {
    struct Case {
        double dx, dy;  // from the stick's centre
        double dir, act, frame;
    };
    const Case cases[] = {
        {100, 0, 0, 1, pushed},          {0, -100, 90, 1, pushed},
        {-100, 0, 180, 1, pushed},       {0, 100, 270, 1, pushed},
        {70, -70, 45, 1, pushed},        {-60, 60, 225, 1, pushed},
        {50, 0, 0, 1, pushed},           {0, -50, 90, 1, pushed},
        {30, -40, 53.130102, 1, pushed},  // exactly 50 px on a diagonal
        {49.9, 0, 0, 0, centred},        {-49.9, 0, 0, 0, centred},
        {0, 0, 0, 0, centred},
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
            EXPECT_EQ(stick().image_index, released);
        }
    }
}

TEST(Joystick, PushedStickWalksThePlayerAndCentringKeepsTheLastAngle) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_play_room(h);
    EXPECT_EQ(stick().image_index, centred);  // before the first touch
    const double x0 = player().x;
    push_to(h, cx + 100, cy);
    h.step(5);
    EXPECT_GT(player().x, x0 + 20);

    h.pointer_move(cx + 10, cy - 10);  // back inside the dead zone: he stands, the knob keeps its angle
    h.step(1);
    EXPECT_EQ(player().act, 0);
    EXPECT_EQ(stick().image_index, centred);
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
    EXPECT_EQ(first<objjoyterritory>()->x, 400 + 0);
    EXPECT_EQ(first<objjoyterritory>()->y, 200 + 445);
}

TEST(Joystick, ScaleByOption) {
    EXPECT_EQ(joystick_scale(0), 1);
    EXPECT_EQ(joystick_scale(1), 1.25);
    EXPECT_EQ(joystick_scale(2), 1.45);
    EXPECT_EQ(joystick_scale(3), 0);
    EXPECT_EQ(joystick_scale(-1), 0);
    EXPECT_EQ(joystick_scale(0.5), 0);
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
