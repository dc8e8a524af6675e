// The tutorial's controller in its room: the whole story from the first line to the tent, driven by taps and
// by each task's own actions; the tap table; the counters' rules; the reserve; the quest panel's texts.
#include "story/objdialogplayer.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "defences/objbarikada.hpp"
#include "defences/objmina.hpp"
#include "enemies/objstationaryzombies.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "story/objbombbarrel.hpp"
#include "story/objdialoguebg.hpp"
#include "story/objstewart.hpp"
#include "story/objtargets.hpp"
#include "story/objtutorialprops.hpp"

namespace cinder {
namespace {

void tap(Harness& h) {
    h.pointer_press(640, 360);
    h.step();
    h.pointer_release(640, 360);
    h.step();
}

void open_tutorial(Harness& h) {
    gs().name = "Rowan";
    gs().sounds = 1;
    h.room("storyroom1");
    h.step(2);
}

// Puts the player just below the guide, within reach of him.
void stand_below_guide() {
    objstewart* g = first<objstewart>();
    objplayer* p = first<objplayer>();
    p->x = g->x;
    p->y = g->y + 60;
}

// Steps until `dialog` leaves `from`, at most `limit` steps; the steps taken.
int step_until_past(Harness& h, double from, int limit) {
    int n = 0;
    while (gs().dialog == from && n < limit) {
        h.step();
        ++n;
    }
    return n;
}

void tap_to(Harness& h, double target) {
    for (int k = 0; k < 60 && gs().dialog < target; ++k) tap(h);
    ASSERT_EQ(gs().dialog, target);
}

TEST(Tutorial, FromTheFirstLineToTheTentByTapsAndTasks) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    EXPECT_EQ(gs().dialog, 1);
    EXPECT_EQ(count<objdialoguebg>(), 1);

    // 1: a press alone moves nothing; the release starts the first task.
    h.pointer_press(640, 360);
    h.step();
    EXPECT_EQ(gs().dialog, 1);
    h.pointer_release(640, 360);
    h.step();
    EXPECT_EQ(gs().dialog, 2);

    // 2: the path leads onto the quest trigger.
    objplayer* p = first<objplayer>();
    const Instance* trigger = first<objquesttrigger>();
    p->x = trigger->x + 10;
    p->y = 1205;
    h.step();
    EXPECT_EQ(gs().dialog, 3);

    // 3: the guide walks up to the meeting point and holds the player still while he comes.
    h.step(100);
    objstewart* guide = first<objstewart>();
    EXPECT_EQ(guide->speed, 0);
    EXPECT_EQ(guide->sprite_name(), "thorinstand180");
    tap_to(h, 17);

    // 17: he walks to the range; the player meets him from below.
    for (int k = 0; k < 400 && guide->firststand == 0; ++k) h.step();
    EXPECT_EQ(guide->speed, 0);
    h.step(20);
    EXPECT_EQ(gs().dialog, 17) << "he waits for the player";
    stand_below_guide();
    h.step(2);
    EXPECT_EQ(gs().dialog, 18);
    EXPECT_EQ(p->act, 0);

    // 19: three shots, then the story moves on 96 steps after the third.
    tap_to(h, 19);
    const int shown = step_until_past(h, 19, 600);
    EXPECT_EQ(gs().dialog, 20) << "after " << shown << " steps";
    EXPECT_EQ(guide->vystrelil, 3);
    EXPECT_EQ(guide->pomlka, 96);

    // 21: five hits from afar end the task.
    tap_to(h, 21);
    h.step(30);
    p->x = 1400;
    p->y = 1700;
    for (int k = 0; k < 5; ++k) {
        const objterc270* t = first<objterc270>();
        Instance* b = instance_create<objplayerkulka90>(t->x, t->y - 40);
        b->speed = 0;
        h.step();
    }
    h.step();
    EXPECT_EQ(first<objdialogplayer>()->zasazen, 5);
    EXPECT_EQ(gs().dialog, 22);

    // 23: he walks by the bend to the building point; the player meets him from below.
    tap_to(h, 23);
    for (int k = 0; k < 500 && guide->twentythreewalk < 2; ++k) h.step();
    EXPECT_EQ(gs().dialog, 23);
    stand_below_guide();
    h.step(2);
    EXPECT_EQ(gs().dialog, 24);

    // 24: one barricade, and the story moves on at the 118th step.
    const int built = count<objbarikada90>();
    step_until_past(h, 24, 200);
    EXPECT_EQ(gs().dialog, 25);
    EXPECT_EQ(count<objbarikada90>(), built + 1);
    EXPECT_EQ(guide->barricadebuild, 118);

    // 27: fifty held steps of the construct preview beside the guide.
    tap_to(h, 27);
    stand_below_guide();
    h.key_down(construct_key);
    h.step(52);
    h.key_up(construct_key);
    h.step(2);
    EXPECT_EQ(gs().dialog, 28);

    // 29: one barricade and one mine beside the guide.
    tap_to(h, 29);
    stand_below_guide();
    p->mambarikadu = p->mamminu = 1;
    h.key_down(barricade_key);
    h.step();
    h.key_up(barricade_key);
    h.step();
    h.key_down(mine_key);
    h.step();
    h.key_up(mine_key);
    h.step(2);
    EXPECT_EQ(gs().dialog, 30);

    // 38: the barrier goes; one bullet on the barrel ends every training zombie.
    tap_to(h, 38);
    p->x = 400;
    p->y = 1400;
    h.step();
    EXPECT_EQ(count<objdodvacettri>(), 0);
    EXPECT_GT(count<objtrainzombie>(), 0);
    const objbombbarrel* barrel = first<objbombbarrel>();
    Instance* b = instance_create<objplayerkulka90>(barrel->x, barrel->y - 20);
    b->speed = 0;
    h.step(3);
    EXPECT_EQ(count<objtrainzombie>(), 0);
    EXPECT_EQ(gs().dialog, 39);

    // 39: back to the guide; then the last lines, and the tent.
    stand_below_guide();
    h.step(2);
    EXPECT_EQ(gs().dialog, 40);
    tap_to(h, 44);
    const Instance* tent = first<objgomenubox>();
    gs().chosenmap = 3;
    p->x = tent->x;
    p->y = tent->y;
    h.step(2);
    EXPECT_EQ(gs().chosenmap, 1);
    EXPECT_EQ(room_name(), "gamemenu");
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// A tap at every step: the line steps a tap moves on, each by exactly one, with its sound.
TEST(Tutorial, ATapMovesOnlyTheTapStepsAndEachByOne) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    const std::set<int> tapped = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                  22, 25, 26, 28, 30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43};
    const std::set<int> into_task = {16, 20, 22, 26, 28, 37, 43};
    for (int d = 0; d <= 45; ++d) {
        SCOPED_TRACE("step " + std::to_string(d));
        gs().dialog = d;
        h.sounds();
        h.pointer_press(640, 360);
        first<objdialogplayer>()->global_pointer_pressed();  // the tap alone, without a step's own tests
        h.pointer_release(640, 360);
        const bool moves = tapped.count(d) != 0;
        EXPECT_EQ(gs().dialog, moves ? d + 1 : d);
        const std::vector<std::string> played = h.sounds();
        EXPECT_EQ(times_played(played, "so_queststarted"), moves && into_task.count(d) ? 1 : 0);
        EXPECT_EQ(times_played(played, "so_txtbeep"), moves && !into_task.count(d) ? 1 : 0);
    }
}

TEST(Tutorial, TapsCountWhilePausedAndInputIsOffOnLineSteps) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    gs().dialog = 5;
    gs().heawen = 1;
    tap(h);
    EXPECT_EQ(gs().dialog, 6);
    gs().heawen = 0;
    objplayer* p = first<objplayer>();
    const double loaded = p->nammo;
    h.key_down(fire_key);
    h.step(3);
    h.key_up(fire_key);
    h.step();
    EXPECT_EQ(count<objplayerkulka90>() + count<objplayerkulka0>(), 0) << "no shot at a line step";
    EXPECT_EQ(p->nammo, loaded);
}

// The reserve is kept at 24 at the shooting and barrel tasks only, and a fuller reserve stays.
TEST(Tutorial, TheReserveIsRefilledOnlyAtTheShootingAndBarrelTasks) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    objplayer* p = first<objplayer>();
    p->x = 300, p->y = 1600;  // away from the guide and the trigger
    for (int d : {2, 17, 20, 21, 22, 23, 29, 37, 38, 39}) {
        SCOPED_TRACE("step " + std::to_string(d));
        gs().dialog = d;
        p->nammo = 5;
        first<objdialogplayer>()->step();
        EXPECT_EQ(p->nammo, d == 21 || d == 38 ? 24 : 5);
        p->nammo = 30;
        first<objdialogplayer>()->step();
        EXPECT_EQ(p->nammo, 30);
    }
}

// The preview task asks for fifty held steps and the guide beside the player; the count stops at 50.
TEST(Tutorial, ThePreviewTaskNeedsFiftyStepsAndTheGuideBeside) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    gs().dialog = 27;
    objplayer* p = first<objplayer>();
    p->x = 300, p->y = 1600;
    h.key_down(construct_key);
    h.step(49);
    objdialogplayer* c = first<objdialogplayer>();
    EXPECT_EQ(c->constructerusing, 49);
    h.step(20);
    EXPECT_EQ(c->constructerusing, 50) << "held at the goal";
    EXPECT_EQ(gs().dialog, 27) << "far from the guide";
    h.key_up(construct_key);
    stand_below_guide();
    h.step(2);
    EXPECT_EQ(gs().dialog, 28);
    EXPECT_EQ(p->act, 0);
    EXPECT_EQ(gs().acting, 0);
    EXPECT_EQ(gs().vybirej, 0);
}

// The building task: a barricade and a mine beside the guide end it in either order; a mine the guide's own
// spot refuses counts nothing, even in the step the key counted it.
TEST(Tutorial, TheBuildingTaskCountsOnlyWhatStands) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_tutorial(h);
    gs().dialog = 29;
    objplayer* p = first<objplayer>();
    objdialogplayer* c = first<objdialogplayer>();
    stand_below_guide();
    h.step();
    p->mambarikadu = 1;
    h.key_down(barricade_key);
    h.step();
    h.key_up(barricade_key);
    h.step();
    EXPECT_EQ(c->bbuild, 1);
    EXPECT_EQ(gs().dialog, 29);
    // A mine laid on the guide himself is refused: the task stays open.
    objstewart* guide = first<objstewart>();
    p->x = guide->x;
    p->y = guide->y;
    p->mamminu = 1;
    h.key_down(mine_key);
    h.step();
    EXPECT_EQ(c->mbuild, 0);
    EXPECT_EQ(gs().dialog, 29);
    h.key_up(mine_key);
    h.step();
    EXPECT_EQ(gs().dialog, 29);
    stand_below_guide();
    h.step(320);  // the mine comes back
    p->mamminu = 1;
    h.key_down(mine_key);
    h.step(2);
    h.key_up(mine_key);
    EXPECT_EQ(gs().dialog, 30);
}

}  // namespace
}  // namespace cinder
