// Pointer events, touches and virtual keys as the world delivers them.
#include <gtest/gtest.h>

#include "platform/assets.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// Every callback appends here in the order the world runs it, so comparing the whole vector checks
// order and number as well as presence. It outlives each test, which is why SetUp empties it.
std::vector<std::string> log;

Sprite button_sprite() {
    Sprite s;
    s.name = "test_button";
    s.width = 100;
    s.height = 50;
    s.shape = Shape::box(0, 0, 100, 50);
    return s;
}
// Each Button stores a pointer to this sprite in mask_index, so it has to outlive the instances; a
// sprite local to create() would leave that pointer dangling.
const Sprite button_mask = button_sprite();

// Records which pointer events reach it and in what order. The mask gives it a 100 by 50 area to
// be hit, although it is not visible.
struct Button : Instance {
    void create() override {
        mask_index = &button_mask;
        visible = false;
    }
    void pointer_enter() override { log.push_back("enter"); }
    void pointer_leave() override { log.push_back("leave"); }
    void pointer_pressed_on() override { log.push_back("pressed"); }
    void pointer_released_on() override { log.push_back("released"); }
    void pointer_held_on() override { log.push_back("held"); }
    void pointer_secondary_on() override { log.push_back("secondary"); }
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
        // instance_create is called below without naming a world, so the world under test is set
        // before anything is created.
        set_world(&w);
        auto data = std::make_shared<RoomData>();
        data->width = 1280;
        data->height = 720;
        w.add_room({"room", data, nullptr});
        w.start_room("room");
        instance_create<Button>(500, 300);  // 500..600 by 300..350
    }
    // The global pointer is reset while w still exists, since w is destroyed together with the
    // fixture.
    void TearDown() override { set_world(nullptr); }
    World w;
};

TEST_F(InputTest, ReleaseOverAButtonActsAfterAPressElsewhere) {
    // (10, 10) lies outside the button, so the press is not its own and "pressed" is missing from
    // the expected log. "held" and "released" come all the same: they depend on where the pointer
    // is now, not on where the press began.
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
    // This press lands on the old room's button and stays down until after the change.
    w.input().mouse_down(550, 320);
    w.step();
    w.room_goto("next");
    w.step();
    ASSERT_EQ(w.room(), "next");
    // Placed exactly under the finger that is still down, so a release decided by position alone
    // would reach this button.
    instance_create<Button>(500, 300);
    w.step();
    // Drops whatever the old room and the first step over the new button logged, leaving only the
    // effect of the release to compare.
    log.clear();
    w.input().mouse_up(550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"global released"}));
    log.clear();
    // A new press that begins in this room gets the full sequence. There is no "enter", because
    // the pointer has not left the button since the earlier step.
    w.input().mouse_down(550, 320);
    w.step();
    w.input().mouse_up(550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"held", "pressed", "released", "global released"}));
}

// A finger has no hover before it lands, so one step has to deliver "enter", "held" and "pressed"
// in that order.
TEST_F(InputTest, ATouchThatLandsOnAButtonEntersBeforeItPresses) {
    w.input().touch_down(1, 550, 320);
    w.step();
    w.input().touch_up(1, 550, 320);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "held", "pressed", "released", "global released"}));
    // The pointer stays where it was released: the button stays entered.
    log.clear();
    // A step without new input must add nothing: no "leave" because the finger is gone, and no
    // second "enter".
    w.step();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, TwoTouchesHoldThePointerAndAVirtualKeyTogether) {
    // The rectangle is left, top, right, bottom, followed by the key code and the id of the owning
    // instance, 0 for none. (1200, 550) falls inside it; (160, 580) is far to its left.
    w.input().add_virtual_key({{1150, 495, 1270, 615}, 96, 0});
    w.input().touch_down(1, 160, 580);   // the first finger is the pointer
    w.input().touch_down(2, 1200, 550);  // the second holds the key
    w.step();
    EXPECT_TRUE(w.input().held(96));
    EXPECT_TRUE(w.input().pointer_down());
    EXPECT_EQ(w.input().pointer().x, 160);
    w.input().touch_up(1, 160, 580);
    // The finger slides but stays within 1150..1270 by 495..615, so the key remains held after the
    // other finger lifts.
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
    // Each pair presses and releases the same key by another route, and the loop below expects the
    // same result from all four.
    std::vector<Source> sources = {
        {"touch", [](Input& i) { i.touch_down(7, 1200, 550); }, [](Input& i) { i.touch_up(7, 1200, 550); }},
        {"mouse", [](Input& i) { i.mouse_down(1200, 550); }, [](Input& i) { i.mouse_up(1200, 550); }},
        {"keypad", [](Input& i) { i.key_down(96); }, [](Input& i) { i.key_up(96); }},
        {"quick tap",
         [](Input& i) {
             // Down and up both arrive before the step. The key must still read as held after that
             // step and as released only after the next, so a tap shorter than a step is not lost.
             i.touch_down(8, 1200, 550);
             i.touch_up(8, 1200, 550);
         },
         [](Input&) {}},
    };
    for (auto& s : sources) {
        log.clear();
        s.down(w.input());
        w.step();
        EXPECT_TRUE(w.input().held(96)) << s.name;
        s.up(w.input());
        w.step();
        EXPECT_FALSE(w.input().held(96)) << s.name;
        // Counts are used instead of the whole log because touch and mouse also produce pointer
        // entries such as "global released".
        EXPECT_EQ(std::count(log.begin(), log.end(), "key pressed 96"), 1) << s.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "key released 96"), 1) << s.name;
    }
}

TEST_F(InputTest, VirtualKeysDieWithTheirOwnerAndWithTheRoom) {
    KeyWatcher* owner = instance_create<KeyWatcher>(0, 0);
    w.input().add_virtual_key({{0, 0, 100, 100}, 97, owner->id});
    w.input().add_virtual_key({{0, 0, 100, 100}, 98, 0});
    // The key with the owner's id goes at once, without a step in between; key 98, which has no
    // owner, stays until the room starts again, even though it is the same room.
    owner->destroy_self();
    EXPECT_EQ(w.input().virtual_keys().size(), 1u);
    w.start_room("room");
    EXPECT_TRUE(w.input().virtual_keys().empty());
}

TEST_F(InputTest, MovingFromOneButtonToAnotherLeavesTheFirstBeforeEnteringTheSecond) {
    // The pointer goes from the later-created button to the earlier one. Handling each instance
    // completely in creation order would log "enter" before "leave", so this direction is the one
    // that exposes a wrong order.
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
    // The release came first, but within one step presses are reported before releases. The key is
    // down again at the end, so held() stays true.
    EXPECT_EQ(log, (std::vector<std::string>{"key pressed 65", "key released 65"}));
    EXPECT_TRUE(w.input().held(65));
}

TEST_F(InputTest, DoubleTapIsASecondaryPress) {
    w.input().touch_down(1, 550, 320);
    w.input().touch_up(1, 550, 320);
    w.step();
    w.step();
    // The second tap is 5 right and 2 down of the first, with an empty step between them, and
    // still counts as a double tap. The mouse's secondary button then raises the same event,
    // bringing the count to 2.
    w.input().touch_down(1, 555, 322);
    w.input().touch_up(1, 555, 322);
    w.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "secondary"), 1);
    w.input().mouse_secondary(560, 330);
    w.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "secondary"), 2);
}

}  // namespace
