// The shared button behaviour: the hover and press sounds, the lit frame, and the action on release.
#include "game/menubutton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "tests/platform/taps.hpp"

using namespace cinder;

namespace {

using Sounds = std::vector<std::string>;

// A button with the shared behaviour and an action that stays in the room, so presses can be repeated.
class objtestbutton : public MenuButton {
public:
    int releases = 0;

protected:
    void on_release() override { ++releases; }
};
const Registrar<objtestbutton> registered("objtestbutton",
                                          [](TypeBuilder<objtestbutton>& t) { t.sprite("sprmenubutton"); });

}  // namespace

TEST(MenuButtons, SoundsOnEnteringAndOnPressesThatFindTheButtonIdle) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("testbuttons", {{"objtestbutton", 400, 300, {}}});
    h.room("testbuttons");
    h.step(1);
    auto* b = first<objtestbutton>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->image_speed, 0);
    EXPECT_EQ(b->image_index, 0);

    // A tap that enters and presses in one step sounds once, then acts.
    tap(h, 400, 300);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit1"});
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(b->image_index, 0);

    // Leave, then hover: the sound is on entering, and the press that follows is silent.
    h.pointer_move(0, 0);
    h.step(1);
    EXPECT_EQ(b->image_index, 0);
    h.pointer_move(400, 300);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit1"});
    EXPECT_EQ(b->image_index, 1);
    h.pointer_press(400, 300);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{});
    EXPECT_EQ(b->image_index, 1);
    h.pointer_release(400, 300);
    h.step(1);
    EXPECT_EQ(b->releases, 2);
    EXPECT_EQ(b->image_index, 0);

    // Pressed again without leaving: the press finds it idle and sounds again.
    h.pointer_press(400, 300);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit1"});
    EXPECT_EQ(b->image_index, 1);

    // Released elsewhere: frame 0 and no action.
    h.pointer_release(900, 600);
    h.step(1);
    EXPECT_EQ(b->image_index, 0);
    EXPECT_EQ(b->releases, 2);

    // With sounds off the same moves are silent.
    gs().sounds = 0;
    h.pointer_move(400, 300);
    h.step(1);
    tap(h, 400, 300);
    EXPECT_EQ(b->releases, 3);
    EXPECT_EQ(h.sounds(), Sounds{});
}
