// Pointer events, touches and virtual keys as the world delivers them.
#include <gtest/gtest.h>

#include "platform/assets.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// The handlers below append here, so a test checks both which events came and in what order by
// comparing the whole list. It outlives a single test, which is why SetUp empties it, and a test
// clears it again before the steps it cares about.
std::vector<std::string> log;

Sprite button_sprite() {
    Sprite s;
    s.name = "test_button";
    s.width = 100;
    s.height = 50;
    s.shape = Shape::box(0, 0, 100, 50);
    return s;
}
// Each Button stores the address of this sprite, so it has to outlive them all; a local in create
// would leave mask_index dangling.
const Sprite button_mask = button_sprite();

struct Button : Instance {
    void create() override {
        mask_index = &button_mask;
        // Hidden instances still get pointer events in these tests: what the pointer meets is the
        // mask, not the drawing.
        visible = false;
    }
    void pointer_enter() override { log.push_back("enter"); }
    void pointer_leave() override { log.push_back("leave"); }
    void pointer_pressed_on() override { log.push_back("pressed"); }
    void pointer_released_on() override { log.push_back("released"); }
    void pointer_held_on() override { log.push_back("held"); }
    void pointer_secondary_on() override { log.push_back("secondary"); }
    // Unlike the handler for a release on the button, this one also runs when the press was
    // carried over from another room and the button itself hears nothing.
    void global_pointer_released() override { log.push_back("global released"); }
};
const Registrar<Button> reg_button("Button");

struct KeyWatcher : Instance {
    void create() override { visible = false; }
    void key_pressed(int k) override { log.push_back("key pressed " + std::to_string(k)); }
    void key_released(int k) override { log.push_back("key released " + std::to_string(k)); }
};
const Registrar<KeyWatcher> reg_watcher("KeyWatcher");

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.clear();
        // instance_create is given no world, so the current one has to be set before the button is
        // made below.
        set_world(&w);
        auto data = std::make_shared<RoomData>();
        data->width = 1280;
        data->height = 720;
        w.add_room({"room", data, nullptr});
        w.start_room("room");
        instance_create<Button>(500, 300);  // 500..600 by 300..350
    }
    // The fixture's members are destroyed after TearDown, so the global pointer is dropped while w
    // still exists.
    void TearDown() override { set_world(nullptr); }
    World w;
};

// The press at 10, 10 misses the button, so no "pressed" is expected. Sliding onto it with the
// pointer down gives "enter" and "held", and letting go there gives "released": neither of the
// last two asks where the press began.
TEST_F(InputTest, ReleaseOverAButtonActsAfterAPressElsewhere) {
    w.input().mouse_down(10, 10);
    w.step();
    w.input().mouse_move(550, 320);
    w.step();
    w.input().mouse_up(550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "held", "released", "global released"}));
}

// A finger held through a room change lifts onto the new screen without releasing on its buttons; the new
// screen's own presses act as ever.
TEST_F(InputTest, APressHeldThroughARoomChangeReleasesOnNoButtonOfTheNewRoom) {
    auto data = std::make_shared<RoomData>();
    data->width = 1280;
    data->height = 720;
    w.add_room({"next", data, nullptr});
    w.input().mouse_down(550, 320);
    w.step();
    // The change is only asked for here; the step below carries it out, with the pointer still
    // down from the old room.
    w.room_goto("next");
    w.step();
    ASSERT_EQ(w.room(), "next");
    instance_create<Button>(500, 300);
    w.step();
    // The new button was made under a pointer already down, so what that step logged is dropped
    // and only the release is judged.
    log.clear();
    w.input().mouse_up(550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"global released"}));
    log.clear();
    w.input().mouse_down(550, 320);
    w.step();
    w.input().mouse_up(550, 320);
    w.step();
    // There is no "enter" because the pointer has rested on this button since before the log was
    // cleared. "held" comes ahead of "pressed" within the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"held", "pressed", "released", "global released"}));
}

TEST_F(InputTest, ATouchThatLandsOnAButtonEntersBeforeItPresses) {
    w.input().touch_down(1, 550, 320);
    w.step();
    w.input().touch_up(1, 550, 320);
    w.step();
    // A finger has no hover before it lands, so the landing itself brings the pointer onto the
    // button. The first step gives "enter", "held" and "pressed", the second the two releases.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "held", "pressed", "released", "global released"}));
    // The pointer stays where it was released: the button stays entered.
    log.clear();
    w.step();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, TwoTouchesHoldThePointerAndAVirtualKeyTogether) {
    // The last field is the id of the owning instance, and 0 ties the key to none. Both places the
    // second finger visits, 1200, 550 and 1210, 560, are inside the rectangle.
    w.input().add_virtual_key({{1150, 495, 1270, 615}, 96, 0});
    w.input().touch_down(1, 160, 580);   // the first finger is the pointer
    w.input().touch_down(2, 1200, 550);  // the second holds the key
    w.step();
    EXPECT_TRUE(w.input().held(96));
    EXPECT_TRUE(w.input().pointer_down());
    EXPECT_EQ(w.input().pointer().x, 160);
    w.input().touch_up(1, 160, 580);
    w.input().touch_move(2, 1210, 560);
    w.step();
    EXPECT_TRUE(w.input().held(96));
    EXPECT_FALSE(w.input().pointer_down());  // the second finger does not take over the pointer
    EXPECT_EQ(w.input().pointer().x, 160);
}

TEST_F(InputTest, VirtualKeyFromTouchMouseAndKeypadAlike) {
    instance_create<KeyWatcher>(0, 0);
    w.input().add_virtual_key({{1150, 495, 1270, 615}, 96, 0});
    struct Source {
        const char* name;
        std::function<void(Input&)> down, up;
    };
    std::vector<Source> sources = {
        {"touch", [](Input& i) { i.touch_down(7, 1200, 550); }, [](Input& i) { i.touch_up(7, 1200, 550); }},
        {"mouse", [](Input& i) { i.mouse_down(1200, 550); }, [](Input& i) { i.mouse_up(1200, 550); }},
        {"keypad", [](Input& i) { i.key_down(96); }, [](Input& i) { i.key_up(96); }},
        {"quick tap",
         [](Input& i) {
             // Both ends of the tap arrive before the first step, yet the key must read as held
             // after it and as up only after the second. That is why this source has nothing to do
             // in its up function.
             i.touch_down(8, 1200, 550);
             i.touch_up(8, 1200, 550);
         },
         [](Input&) {}},
    };
    // The sources share one world, so each has to leave the key up; otherwise the next one would
    // find it already held and the count of one press would fail.
    for (auto& s : sources) {
        log.clear();
        s.down(w.input());
        w.step();
        EXPECT_TRUE(w.input().held(96)) << s.name;
        s.up(w.input());
        w.step();
        EXPECT_FALSE(w.input().held(96)) << s.name;
        // Matching lines are counted instead of comparing the whole log, since the mouse and touch
        // sources can add pointer events such as "global released".
        EXPECT_EQ(std::count(log.begin(), log.end(), "key pressed 96"), 1) << s.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "key released 96"), 1) << s.name;
    }
}

// Two keys cover the same rectangle, one owned and one not. Destroying the owner removes 97 at
// once, with no step between, and leaves 98, which goes when the room starts again, even though it
// is the same room.
TEST_F(InputTest, VirtualKeysDieWithTheirOwnerAndWithTheRoom) {
    KeyWatcher* owner = instance_create<KeyWatcher>(0, 0);
    w.input().add_virtual_key({{0, 0, 100, 100}, 97, owner->id});
    w.input().add_virtual_key({{0, 0, 100, 100}, 98, 0});
    owner->destroy_self();
    EXPECT_EQ(w.input().virtual_keys().size(), 1u);
    w.start_room("room");
    EXPECT_TRUE(w.input().virtual_keys().empty());
}

// The button being entered was created first and the one being left second. One pass over the
// instances in creation order, sending each its own event, would log "enter" before "leave", so
// this pair of positions tells the two orders apart.
TEST_F(InputTest, MovingFromOneButtonToAnotherLeavesTheFirstBeforeEnteringTheSecond) {
    instance_create<Button>(700, 300);  // 700..800, created after the first
    w.input().mouse_move(750, 320);
    w.step();
    log.clear();
    w.input().mouse_move(550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"leave", "enter"}));
}

TEST_F(InputTest, AReleaseAndANewPressBetweenTwoStepsAreBothSeen) {
    instance_create<KeyWatcher>(0, 0);
    w.input().key_down(65);
    w.step();
    log.clear();
    w.input().key_up(65);
    w.input().key_down(65);
    w.step();
    // The release reached the input first, but within a step presses are reported before releases.
    // The key still reads as held afterwards because its last change was down.
    EXPECT_EQ(log, (std::vector<std::string>{"key pressed 65", "key released 65"}));
    EXPECT_TRUE(w.input().held(65));
}

// What arrives between two steps, a press and its release, is a press in the first step and a release in
// the next, from a key, the mouse and a touch alike.
TEST_F(InputTest, AQuickTapIsAPressInItsStepAndAReleaseInTheNext) {
    instance_create<KeyWatcher>(0, 0);
    struct Source {
        const char* name;
        std::function<void(Input&)> tap;
        std::vector<std::string> first, second;
    };
    const std::vector<Source> sources = {
        {"key",
         [](Input& i) {
             i.key_down(65);
             i.key_up(65);
         },
         {"key pressed 65"},
         {"key released 65"}},
        {"mouse",
         [](Input& i) {
             i.mouse_move(550, 320);
             i.mouse_down(550, 320);
             i.mouse_up(550, 320);
         },
         {"enter", "held", "pressed"},
         {"released", "global released"}},
        {"touch",
         [](Input& i) {
             i.touch_down(4, 550, 320);
             i.touch_up(4, 550, 320);
         },
         {"enter", "held", "pressed"},
         {"released", "global released"}},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        // The mouse case leaves the pointer on the button, and the touch case would then see no
        // "enter". Moving away and stepping gives each source the same start, and the "leave" this
        // may log is cleared.
        w.input().mouse_move(10, 10);
        w.step();
        log.clear();
        s.tap(w.input());
        w.step();
        EXPECT_EQ(log, s.first);
        // name is a plain char pointer, so one side is made a string to compare the text and not
        // the addresses.
        if (s.name == std::string("key")) {
            EXPECT_TRUE(w.input().held(65));
            EXPECT_FALSE(w.input().released(65));
        } else {
            EXPECT_TRUE(w.input().pointer_down());
            EXPECT_FALSE(w.input().pointer_released());
        }
        log.clear();
        w.step();
        EXPECT_EQ(log, s.second);
        EXPECT_FALSE(w.input().held(65));
        EXPECT_FALSE(w.input().pointer_down());
        log.clear();
        w.step();
        // A third step is silent: the delayed release is delivered once and not repeated.
        EXPECT_EQ(log, std::vector<std::string>{});
    }
}

// Taps faster than the steps, as a stalled frame gathers them, play out one a step; a long burst keeps only
// its first taps, so the input never falls more than a couple of steps behind.
TEST_F(InputTest, TapsFasterThanTheStepsPlayOutOneAStep) {
    instance_create<KeyWatcher>(0, 0);
    for (int k = 0; k < 2; ++k) {
        w.input().key_down(65);
        w.input().key_up(65);
        w.input().mouse_down(550, 320);
        w.input().mouse_up(550, 320);
    }
    std::vector<std::vector<std::string>> steps;
    for (int k = 0; k < 4; ++k) {
        log.clear();
        w.step();
        steps.push_back(log);
    }
    using Log = std::vector<std::string>;
    EXPECT_EQ(steps[0], (Log{"key pressed 65", "enter", "held", "pressed"}));
    // The second tap's press shares this step with the first tap's release, so two taps need three
    // steps, not four. "enter" is not repeated because the pointer never left the button.
    EXPECT_EQ(steps[1],
              (Log{"key pressed 65", "key released 65", "held", "pressed", "released", "global released"}));
    EXPECT_EQ(steps[2], (Log{"key released 65", "released", "global released"}));
    EXPECT_EQ(steps[3], Log{});

    for (int k = 0; k < 20; ++k) {
        w.input().key_down(65);
        w.input().key_up(65);
    }
    int presses = 0, releases = 0, steps_taken = 0;
    // Nothing is held before the first step, so that one is let through by steps_taken == 0. After
    // it the loop runs until the key is neither held nor just released, and the limit of 10 ends
    // it if the input never settles.
    for (; steps_taken < 10 && (steps_taken == 0 || w.input().held(65) || w.input().released(65));
         ++steps_taken) {
        w.step();
        presses += w.input().pressed(65);
        releases += w.input().released(65);
    }
    // Of the 20 taps only three survive, each with its own release, so dropping the rest leaves no
    // press without an end and no key stuck down.
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(releases, 3);
    EXPECT_FALSE(w.input().held(65));
}

TEST_F(InputTest, DoubleTapIsASecondaryPress) {
    w.input().touch_down(1, 550, 320);
    w.input().touch_up(1, 550, 320);
    // Two steps play out the first tap, its press and then its release, before the second begins.
    w.step();
    w.step();
    // The second tap lands 5 px right and 2 px down of the first and still pairs with it, so the
    // two points need not be equal.
    w.input().touch_down(1, 555, 322);
    w.input().touch_up(1, 555, 322);
    w.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "secondary"), 1);
    // One call for the mouse's secondary button reaches the same handler, taking the count from 1
    // to 2.
    w.input().mouse_secondary(560, 330);
    w.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "secondary"), 2);
}

}  // namespace
