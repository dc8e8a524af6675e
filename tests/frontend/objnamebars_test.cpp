// The name bars of the new-character screen and of the camp, and "Continue" from the new-character screen.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "tests/platform/taps.hpp"

using namespace cinder;

namespace {

using Sounds = std::vector<std::string>;
using Texts = std::deque<std::string>;

constexpr double bar_x = 640, bar_y = 350;  // on the new-character screen's name bar
constexpr double continue_x = 640, continue_y = 560;
const char* const prompt = " Enter Your Name: ";
const char* const refused = "Name is not usable. Your Name Is Player";

}  // namespace

TEST(NewCharacter, TheBarClicksOnEveryPressAndKeepsTheMusic) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("newcharacter");
    h.step(1);
    // Reading the sounds also empties the list, so the check below sees only what the hover plays.
    h.sounds();
    Instance* bar = first_by_name("objnewnamebar");
    ASSERT_NE(bar, nullptr);
    h.pointer_move(bar_x, bar_y);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit1"});
    EXPECT_EQ(bar->image_index, 1);
    h.pointer_press(bar_x, bar_y);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit1"});  // unlike a menu button, even when already lit
    h.pointer_release(bar_x, bar_y);
    h.step(1);
    EXPECT_EQ(h.sounds(), Sounds{"so_buttonhit2"});
    // The pointer still rests on the bar, yet the release puts the image back to 0.
    EXPECT_EQ(bar->image_index, 0);
    EXPECT_EQ(h.dialogs().prompts.size(), 1u);
}

TEST(NewCharacter, ContinueWithoutTheBarLeavesThePlayerNamedPlayer) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    // Differs from the name expected at the end, so the test passes only if entering or leaving
    // the screen replaces it.
    gs().name = "Oldname";
    h.room("newcharacter");
    h.step(1);
    h.sounds();
    tap(h, continue_x, continue_y);
    EXPECT_EQ(h.world().room(), "gamemenu");
    EXPECT_EQ(gs().name, "player");
    EXPECT_TRUE(h.dialogs().prompts.empty());
    const Sounds played = h.sounds();
    // An assertion that ends the test, because the two indexed reads below would run past a
    // shorter list. Only the first two sounds are compared, so whatever the next room plays after
    // them does not matter.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "so_buttonhit1");
    EXPECT_EQ(played[1], "so_buttonhit2");
}

TEST(NewCharacter, TheCampsRenamingBarIsSilentAndLitOnlyWhilePressed) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    // A room holding nothing but this bar, so neither the sounds nor the dialogs can come from
    // another button.
    h.add_room("testrename", {{"objmenunamebar", 640, 100, {}}});
    gs().name = "Ragnar";
    h.room("testrename");
    h.step(1);
    Instance* bar = first_by_name("objmenunamebar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(gs().name, "Ragnar");  // only the new-character bar starts the name over
    h.sounds();
    h.pointer_move(640, 70);
    h.step(1);
    // Hovering alone leaves this bar at image 0, where the new-character bar already goes to 1.
    EXPECT_EQ(bar->image_index, 0);
    h.pointer_press(640, 70);
    h.step(1);
    EXPECT_EQ(bar->image_index, 1);
    // Queued before the release, because that is the step in which the prompt asks for its answer.
    h.answer("x");
    h.pointer_release(640, 70);
    h.step(1);
    EXPECT_EQ(bar->image_index, 0);
    // The list was last emptied before the pointer moved, so this covers hover, press and release
    // together.
    EXPECT_EQ(h.sounds(), Sounds{});
    EXPECT_EQ(h.dialogs().prompts, Texts{prompt});
    EXPECT_EQ(h.dialogs().messages, Texts{refused});
    // A refused answer does not keep the old name: "Ragnar" becomes "player".
    EXPECT_EQ(gs().name, "player");
}
