// The name prompt both name bars use: the name rule, counted in characters, and a cancelled prompt.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "tests/platform/taps.hpp"

using namespace cinder;

namespace {

using Texts = std::deque<std::string>;

constexpr double bar_x = 640, bar_y = 350;  // on the new-character screen's name bar
const char* const prompt = " Enter Your Name: ";
const char* const refused = "Name is not usable. Your Name Is Player";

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
        {"#!?", "", 1, "Your Name Is "},               // three signs: the empty name
        {"Zo\xC3\xAB"
         "1",
         "Zo1", 1, "Your Name Is Zo1"},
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
