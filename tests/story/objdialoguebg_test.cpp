// The dialogue box and the faces: the 35 lines and who speaks them, the letter a step, "Tap to continue"
// after three seconds at the counting steps only, the hints, the clipped name, the first release.
#include "story/objdialoguebg.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "story/objdialogplayer.hpp"
#include "story/objportraits.hpp"

namespace cinder {
namespace {

// The name is set before the room opens, so it is already there when the box's lines are made up.
void open_tutorial(Harness& h, const std::string& name = "Rowan") {
    gs().name = name;
    h.room("storyroom1");
    h.step(2);
}

TEST(DialogueBox, ThirtyFiveLinesOfOneRowEachAndTheSelfIntroduction) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    const objdialoguebg* box = first<objdialoguebg>();
    ASSERT_NE(box, nullptr);
    int player = 0, guide = 0;
    for (int d = 1; d <= 44; ++d) {
        const int line = dialogue_line_of(d);
        if (!dialog_is_line_step(d)) {
            EXPECT_EQ(line, 0) << d;
            continue;
        }
        (dialog_player_speaks(d) ? player : guide) += 1;
        const std::string& t = box->text[static_cast<size_t>(line - 1)];
        EXPECT_GE(t.size(), 4u) << "line " << line;
        EXPECT_LE(t.size(), 54u) << "line " << line;
        EXPECT_EQ(t.find('\n'), std::string::npos);
    }
    EXPECT_EQ(player, 9);
    EXPECT_EQ(guide, 26);
    EXPECT_EQ(dialogue_line_of(4), 3);
    EXPECT_EQ(box->text[2], "I'm Rowan");
    EXPECT_EQ(dialogue_line_of(43), 35);
}

TEST(DialogueBox, ALongSavedNameIsClippedInTheSelfIntroduction) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h, std::string(300, 'x'));
    EXPECT_EQ(first<objdialoguebg>()->text[2], "I'm " + std::string(10, 'x'));
}

TEST(DialogueBox, TypesALetterAStepAndShowsTheBannerAfterNinetyCountedSteps) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    gs().dialog = 5;  // line 4
    const objdialoguebg* box = first<objdialoguebg>();
    // The room has already run some steps, so the typing is measured as a difference and not from
    // zero.
    const double before = box->str[3];
    h.step(10);
    EXPECT_EQ(box->str[3], before + 10);
    // 200 steps outlast the longest line allowed, 54 characters, so the typed count must have
    // stopped at the text's own size.
    h.step(200);
    EXPECT_EQ(box->str[3], static_cast<double>(box->text[3].size())) << "typed once, then it stays";
    EXPECT_GT(box->hintshow, 90);
    h.pointer_press(640, 360);
    h.step();
    // 0 or 1 both pass, as the step that handles the press may count once after the restart.
    EXPECT_LE(box->hintshow, 1) << "a tap restarts the count";
    // The demonstrations and the hint steps never count.
    for (int d : {19, 21, 24, 27, 29}) {
        SCOPED_TRACE(d);
        gs().dialog = d;
        // The box is looked up afresh, since it may have been replaced, and its count is cleared
        // so that anything above 0 comes from this step.
        first<objdialoguebg>()->hintshow = 0;
        h.step(100);  // past 90, and short of the guide's own end of step 24
        // An assertion, because the next line reads through the pointer and needs a box to exist.
        ASSERT_EQ(count<objdialoguebg>(), 1);
        EXPECT_EQ(first<objdialoguebg>()->hintshow, 0);
        gs().dialog = 5;
    }
}

// Each pass first returns to step 5, a guide's line, to prove that the box and his face are there
// before the tested step removes them. Steps 0 and 200 stand for values outside the story.
TEST(DialogueBox, LivesAtTheLineAndHintStepsAndTheFacesByTheirSpeaker) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    for (int d : {2, 17, 23, 38, 39, 44, 0, 200}) {
        SCOPED_TRACE(d);
        gs().dialog = 5;
        h.step(2);
        ASSERT_EQ(count<objdialoguebg>(), 1);
        EXPECT_EQ(count<objstevesquare>(), 1);
        EXPECT_EQ(count<objingamesquare>(), 0);
        first<objdialogplayer>()->destroy_self();  // hold the step where it is put
        gs().dialog = d;
        h.step();
        EXPECT_EQ(count<objdialoguebg>(), 0);
        EXPECT_EQ(count<objstevesquare>(), 0);
        // The controller was destroyed above, so the next pass needs a new one before it goes back
        // to step 5.
        instance_create<objdialogplayer>(0, 0);
    }
}

TEST(DialogueBox, TheFirstReleaseStartsTheFirstTaskAndAPressDoesNot) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().sounds = 1;
    open_tutorial(h);
    // Sounds from opening the room are dropped here, so the single "so_queststarted" can only come
    // from the press and release.
    h.sounds();
    h.pointer_press(640, 360);
    h.step();
    EXPECT_EQ(gs().dialog, 1);
    h.pointer_release(640, 360);
    h.step();
    EXPECT_EQ(gs().dialog, 2);
    EXPECT_EQ(times_played(h.sounds(), "so_queststarted"), 1);
}

}  // namespace
}  // namespace cinder
