// The guide: his facing rule, his stops tested every step, his halt in a pause, his three shots and his one
// barricade; the survivors' stillness in a pause.
#include "story/objstewart.hpp"

#include <gtest/gtest.h>

#include <string>

#include "defences/objbarikada.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "story/objsurvivors.hpp"

namespace cinder {
namespace {

// The guide faces the player by bands: the bounds 10 are strict, the bounds 20 inclusive, a later test wins.
TEST(Guide, FacesThePlayerByBands) {
    struct Case {
        double dx, dy;
        const char* sprite;  // nullptr: keeps what he had
    };
    const Case cases[] = {
        {-11, 0, "thorinstand180"}, {-10, 0, nullptr},           {11, 0, "thorinstand0"},
        {10, 0, nullptr},           {0, 11, "thorinstand270"},   {0, 10, nullptr},
        {0, -11, "thorinstand90"},  {0, -10, nullptr},           {-60, 20, "thorinstand180"},
        {-60, 21, nullptr},         {60, -20, "thorinstand0"},   {20, 60, "thorinstand270"},
        {21, 60, nullptr},          {-15, 15, "thorinstand270"}, {15, -15, "thorinstand90"},
        {30, 30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room();
        gs().dialog = 25;
        objstewart* g = instance_create<objstewart>(600, 400);
        g->set_sprite("thorinwalk0");
        instance_create<objplayer>(600 + c.dx, 400 + c.dy);
        h.step();
        EXPECT_EQ(g->sprite_name(), c.sprite ? c.sprite : "thorinwalk0");
    }
}

// A story moved on while he walks: he still stops at his stand instead of walking out of the room.
TEST(Guide, StopsAtHisStandEvenWhenTheStoryHasMovedOn) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().dialog = 17;
    objstewart* g = instance_create<objstewart>(1000, 1300);
    instance_create<objplayer>(100, 100);
    h.step(5);
    EXPECT_EQ(g->speed, 5);
    gs().dialog = 18;  // a quick player taps the next line
    h.step(200);
    EXPECT_EQ(g->speed, 0);
    EXPECT_EQ(g->firststand, 1);
    EXPECT_LT(world().gap_to_point(*g, 1390, 1500), 11);
}

TEST(Guide, APauseHaltsHisWalkAndHisAnimation) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().dialog = 17;
    objstewart* g = instance_create<objstewart>(1000, 1300);
    objjack* j = instance_create<objjack>(300, 300);
    instance_create<objplayer>(100, 100);
    h.step(3);
    gs().heawen = 1;
    h.step();
    const double x = g->x, frame = g->image_index, jframe = j->image_index;
    h.step(10);
    EXPECT_EQ(g->x, x);
    EXPECT_EQ(g->image_index, frame);
    EXPECT_EQ(j->image_index, jframe);
    gs().heawen = 0;
    h.step(3);
    EXPECT_GT(g->x, x);
}

TEST(Guide, ShootsThreeTimesThenBuildsOneBarricade) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().dialog = 19;
    objstewart* g = instance_create<objstewart>(600, 600);
    instance_create<objplayer>(100, 700);
    h.step(29);
    EXPECT_EQ(g->vystrelil, 0) << "no shot before the 30th step";
    h.step();
    EXPECT_EQ(g->vystrelil, 1);
    int steps = 0;
    while (gs().dialog == 19 && steps < 400) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(g->vystrelil, 3);
    EXPECT_EQ(gs().dialog, 20);
    gs().dialog = 24;
    h.step(54);
    EXPECT_EQ(count<objbarikada90>(), 1);
    EXPECT_EQ(first<objbarikada90>()->y, 520);
    h.step(63);
    EXPECT_EQ(gs().dialog, 24);
    h.step();
    EXPECT_EQ(gs().dialog, 25);
    EXPECT_EQ(count<objbarikada90>(), 1);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// At the range and the building point the player must meet him from below: within 50 px and more than 1 px
// lower than him.
TEST(Guide, TheMeetingTasksWantThePlayerFromBelow) {
    struct Case {
        double dialog, gx, gy, dx, dy, next;
    };
    const Case cases[] = {
        {17, 1390, 1512, 0, 60, 18}, {17, 1390, 1512, 0, -70, 17}, {17, 1390, 1512, 45, 1, 17},
        {17, 1390, 1512, 45, 2, 18}, {17, 1390, 1512, 0, 100, 17}, {23, 2200, 1262, 0, 60, 24},
        {23, 2200, 1262, 45, 0, 23}, {23, 2200, 1262, 0, 110, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + ": " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.add_room("path", {}, 2400, 1800);
        h.room("path");
        gs().dialog = c.dialog;
        objstewart* g = instance_create<objstewart>(c.gx, c.gy);
        g->twentythreewalk = 1;  // on his last leg at the building step
        instance_create<objplayer>(c.gx + c.dx, c.gy + c.dy);
        h.step();
        EXPECT_EQ(gs().dialog, c.next);
    }
}

}  // namespace
}  // namespace cinder
