// The new-character screen, the name rule of both name bars, and "Continue".
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/tiled.hpp"

using namespace cinder;

namespace {

using Sounds = std::vector<std::string>;
using Texts = std::deque<std::string>;

constexpr double bar_x = 640, bar_y = 350;  // on the new-character screen's name bar
constexpr double continue_x = 640, continue_y = 560;
const char* const prompt = " Enter Your Name: ";
const char* const refused = "Name is not usable. Your Name Is Player";

Instance* first_of(const char* type) { return world().first(types().find(type)->id); }

void tap(Harness& h, double x, double y) {
    h.pointer_press(x, y);
    h.pointer_release(x, y);
    h.step(1);
}

// Uses the new-character bar once, answering its prompt (or cancelling it when there is no answer).
void name_once(Harness& h, const std::string* answer) {
    h.dialogs().prompts.clear();
    h.dialogs().messages.clear();
    if (answer) h.answer(*answer);
    tap(h, bar_x, bar_y);
}

}  // namespace

TEST(NewCharacter, TheNameRule) {
    struct Case {
        std::string answer, name;
        double posible;
        std::string message;
    };
    const Case cases[] = {
        {"ab", "player", 0, refused},
        {"Abcdefgh90", "Abcdefgh90", 1, "Your Name Is Abcdefgh90"},
        {"Abcdefghi90", "player", 0, refused},
        {"Rag ar", "Ragar", 1, "Your Name Is Ragar"},  // six with a blank: five letters
        {"a b", "ab", 1, "Your Name Is ab"},           // passes the length test, then ends shorter
        {"#!?", "", 1, "Your Name Is "},                // three signs: the empty name
        {"Zo\xC3\xAB" "1", "Zo1", 1, "Your Name Is Zo1"},
        // Counted in characters, not bytes: 2 characters in 4 bytes, 9 characters in 13 bytes.
        {"\xC3\xA9\xC3\xA9", "player", 0, refused},
        {"\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", "luouk", 1, "Your Name Is luouk"},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("newcharacter");
    h.step(1);
    for (const Case& c : cases) {
        gs().posible = 1 - c.posible;
        name_once(h, &c.answer);
        EXPECT_EQ(h.dialogs().prompts, Texts{prompt}) << c.answer;
        EXPECT_EQ(h.dialogs().messages, Texts{c.message}) << c.answer;
        EXPECT_EQ(gs().name, c.name) << c.answer;
        EXPECT_EQ(gs().posible, c.posible) << c.answer;
    }
}

TEST(NewCharacter, ACancelledPromptKeepsTheCurrentName) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().name = "Oldname";
    h.room("newcharacter");
    h.step(1);
    EXPECT_EQ(gs().name, "player");  // the screen starts the name over
    name_once(h, nullptr);
    EXPECT_EQ(gs().name, "player");
    EXPECT_EQ(h.dialogs().messages, Texts{"Your Name Is player"});
    const std::string answer = "Ragnar";
    name_once(h, &answer);
    name_once(h, nullptr);
    EXPECT_EQ(gs().name, "Ragnar");
    EXPECT_EQ(h.dialogs().messages, Texts{"Your Name Is Ragnar"});
}

TEST(NewCharacter, TheBarClicksOnEveryPressAndKeepsTheMusic) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("newcharacter");
    h.step(1);
    h.sounds();
    Instance* bar = first_of("objnewnamebar");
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
    EXPECT_EQ(bar->image_index, 0);
    EXPECT_EQ(h.dialogs().prompts.size(), 1u);
}

TEST(NewCharacter, ContinueWithoutTheBarLeavesThePlayerNamedPlayer) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().name = "Oldname";
    h.room("newcharacter");
    h.step(1);
    h.sounds();
    tap(h, continue_x, continue_y);
    EXPECT_EQ(h.world().room(), "gamemenu");
    EXPECT_EQ(gs().name, "player");
    EXPECT_TRUE(h.dialogs().prompts.empty());
    const Sounds played = h.sounds();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "so_buttonhit1");
    EXPECT_EQ(played[1], "so_buttonhit2");
}

TEST(NewCharacter, TheCampsRenamingBarIsSilentAndLitOnlyWhilePressed) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    auto data = std::make_shared<RoomData>();
    data->name = "testrename";
    data->width = 1280;
    data->height = 720;
    data->objects = {{"objmenunamebar", 640, 100, {}}};
    h.world().add_room({"testrename", data, nullptr});
    gs().name = "Ragnar";
    h.room("testrename");
    h.step(1);
    Instance* bar = first_of("objmenunamebar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(gs().name, "Ragnar");  // only the new-character bar starts the name over
    h.sounds();
    h.pointer_move(640, 70);
    h.step(1);
    EXPECT_EQ(bar->image_index, 0);
    h.pointer_press(640, 70);
    h.step(1);
    EXPECT_EQ(bar->image_index, 1);
    h.answer("x");
    h.pointer_release(640, 70);
    h.step(1);
    EXPECT_EQ(bar->image_index, 0);
    EXPECT_EQ(h.sounds(), Sounds{});
    EXPECT_EQ(h.dialogs().prompts, Texts{prompt});
    EXPECT_EQ(h.dialogs().messages, Texts{refused});
    EXPECT_EQ(gs().name, "player");
}
