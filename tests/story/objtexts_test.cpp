// The intro's captions and the chain of rooms: the texts' shape, the typing beat, each room's change step,
// Skip from every room of the chain, and the whole chain played by steps alone.
#include "story/objtexts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// Checks the six captions as data, then as they type, then the rooms that show them and the way
// from room to room. The text is split at its "\r\n" pairs to compare lines, while the typing test
// compares the caption's own counter after each step. The room tests rely on two things that must
// agree: the order of rooms in the world, which Skip follows, and the step on which each room
// leaves by itself.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Moving on by 2 passes both characters of the break, so two breaks in a row give an empty
    // line between them.
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

struct CaptionCase {
    const char* type;
    size_t lines;
    // Counts each "\r\n" as two: objtext1 has 5 lines, so 4 breaks take 8 of its 33 characters and
    // leave 25 to read.
    size_t characters;
};
const CaptionCase captions[] = {{"objtext1", 5, 33},  {"objtext2", 7, 69},  {"objtext3", 4, 77},
                                {"objtext4", 6, 181}, {"objtext5", 6, 158}, {"objtext6", 6, 161}};

TEST(Captions, EachTextHasItsLinesAndLengthWithBreaksCountingTwo) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    for (const CaptionCase& c : captions) {
        SCOPED_TRACE(c.type);
        // The cast is unchecked, so the table may name only types derived from Caption; a null
        // passes through it and is caught below.
        const auto* caption = static_cast<const Caption*>(create_by_name(c.type, 0, 0));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text.size(), c.characters);
        const auto lines = lines_of(caption->text);
        ASSERT_EQ(lines.size(), c.lines);
        for (size_t k = 0; k < lines.size(); ++k) {
            const bool empty_expected = std::string(c.type) == "objtext3" && k == 1;
            EXPECT_EQ(lines[k].empty(), empty_expected) << "line " << k;
            EXPECT_EQ(lines[k].find_first_of("\r\n"), std::string::npos) << "line " << k;
        }
        if (std::string(c.type) == "objtext1")
            for (const std::string& word : lines) EXPECT_EQ(word.find(' '), std::string::npos) << word;
    }
}

TEST(Captions, TheKthCharacterShowsFromStepThreeK) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const CaptionCase& c : captions) {
        SCOPED_TRACE(c.type);
        h.blank_room();
        const auto* caption = static_cast<const Caption*>(create_by_name(c.type, 0, 0));
        const int whole = static_cast<int>(c.characters);
        // Steps 1 and 2 show nothing and step 3 the first character. For 33 characters the text is
        // whole at step 99, and the steps up to 105 show that the counter stops there.
        for (int step = 1; step <= 3 * whole + 6; ++step) {
            h.step();
            ASSERT_EQ(caption->str, std::min(step / 3, whole)) << "step " << step;
        }
    }
}

struct RoomCase {
    const char* room;
    int leaves_on;
    const char* next;
};

TEST(Captions, EachCaptionRoomChangesOnItsOwnStep) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const RoomCase c :
         {RoomCase{"introscene1", 581, "introscene2"}, RoomCase{"introscene2", 561, "scene4"},
          RoomCase{"scene4", 571, "scene1"}, RoomCase{"introscene3", 301, "storyroom1"}}) {
        SCOPED_TRACE(c.room);
        h.room(c.room);
        // One step short of the change, so that both leaving early and leaving late fail.
        h.step(c.leaves_on - 1);
        EXPECT_EQ(h.world().room(), c.room);
        h.step();
        EXPECT_EQ(h.world().room(), c.next);
    }
}

TEST(Captions, TheFirstCaptionDrawsWithoutBardin) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    create_by_name("objtext1", 0, 0);
    // The 33 characters are whole from step 99, so the picture is taken of the full text.
    h.step(120);
    EXPECT_TRUE(h.shot(h.save_dir() / "text1.png"));
}

const char* const chain[] = {"introscene1", "introscene2", "scene4",    "scene1",
                             "scene2",      "introscene3", "storyroom1"};

TEST(SceneChain, SkipInEveryRoomOfTheChainGoesToTheNextRoom) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    const auto& order = h.world().room_order();
    for (const char* room :
         {"scene3", "introscene1", "introscene2", "scene4", "scene1", "scene2", "introscene3"}) {
        SCOPED_TRACE(room);
        h.room(room);
        h.step(2);
        const Instance* skip = first_by_name("objskipbutton");
        ASSERT_NE(skip, nullptr);
        const auto at = std::find(order.begin(), order.end(), room);
        ASSERT_TRUE(at != order.end() && at + 1 != order.end());
        h.pointer_press(skip->x, skip->y);
        h.pointer_release(skip->x, skip->y);
        h.step(2);  // the press acts in the first step, the release in the second
        EXPECT_EQ(h.world().room(), *(at + 1));
    }
    // The chain stands in a row in the order, and nothing skips into scene3: the room before it has no Skip.
    const auto first = std::find(order.begin(), order.end(), "introscene1");
    // Keeps the loop below inside the order, as it reads up to six rooms past the first.
    ASSERT_TRUE(first != order.end() && order.end() - first >= 7);
    for (size_t k = 0; k < std::size(chain); ++k) EXPECT_EQ(*(first + static_cast<long>(k)), chain[k]);
    EXPECT_EQ(*(first - 1), "scene3");
    h.room(*(first - 2));
    EXPECT_EQ(first_by_name("objskipbutton"), nullptr);
}

TEST(SceneChain, PlaysFromTheFirstCaptionToTheTutorialByStepsAlone) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("introscene1");
    std::vector<std::string> seen{h.world().room()};
    // The four caption rooms alone take 581 + 561 + 571 + 301 = 2014 steps; 5000 leaves room for
    // scene1 and scene2 and ends the loop if a room never changes.
    for (int step = 0; step < 5000 && seen.back() != "storyroom1"; ++step) {
        h.step();
        if (h.world().room() != seen.back()) seen.push_back(h.world().room());
        ASSERT_EQ(gs().dialog, 0);
    }
    EXPECT_EQ(seen, std::vector<std::string>(std::begin(chain), std::end(chain)));
}

}  // namespace
}  // namespace cinder
