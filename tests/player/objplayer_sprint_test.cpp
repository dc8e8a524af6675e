// The sprint: its start at more than 14 rage on a new press of its key, the gates it heeds and those it does
// not, the timer's 250 unpaused steps with the faster walk, the round's count, and the banner's look.
#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "player/objsprintingbg.hpp"

namespace cinder {
namespace {

constexpr int sprint_code = 100;

objplayer& open_field(Harness& h, double dialog = 550) {
    gs().dialog = dialog;
    h.add_room("sprintfield", {{"objplayer", 640, 400, {}}});
    h.room("sprintfield");
    return *first<objplayer>();
}

void press(Harness& h) {
    h.key_down(sprint_code);
    h.step();
    h.key_up(sprint_code);
}

TEST(Sprint, StartsAboveFourteenRageAndSpendsItAll) {
    struct Case {
        double rage, dialog, heawen;
        bool dying;
        bool starts;
    };
    // Neither the line steps nor the death hold it back; the pause does.
    const Case cases[] = {{14, 550, 0, false, false}, {15, 550, 0, false, true}, {40, 550, 0, false, true},
                          {15, 5, 0, false, true},    {15, 550, 0, true, true},  {15, 550, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rage << " " << c.dialog << " " << c.heawen << " " << c.dying);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h, c.dialog);
        gs().heawen = c.heawen;
        if (c.dying) create_by_name("objplayerdeath", p.x, p.y);
        p.rage = c.rage;
        p.ragestate = 1;
        h.sounds();
        press(h);
        EXPECT_EQ(count<objsprintingbg>(), c.starts ? 1 : 0);
        EXPECT_EQ(p.sprinting, c.starts ? 1 : 0);
        EXPECT_EQ(p.rage, c.starts ? 0 : c.rage);
        EXPECT_EQ(gs().lastsprints, c.starts ? 1 : 0);
        EXPECT_EQ(count_by_name("objminalight"), c.starts ? 3 : 0);
        EXPECT_EQ(times_played(h.sounds(), "so_cdsrestored"), c.starts ? 1 : 0);
        if (c.starts) EXPECT_EQ(p.ragestate, 0);
    }
}

TEST(Sprint, LastsTwoHundredAndFiftyUnpausedStepsAtTheFasterPace) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.rage = 20;
    press(h);  // the timer's first step is in this one
    gs().heawen = 1;
    h.step(100);  // frozen, and still sprinting
    EXPECT_EQ(p.sprinting, 1);
    gs().heawen = 0;
    // A new press while it runs, with rage enough again, does nothing.
    p.rage = 30;
    press(h);
    EXPECT_EQ(count<objsprintingbg>(), 1);
    EXPECT_EQ(p.rage, 30);
    gs().dir = 0;
    p.act = 1;
    const double x = p.x;
    h.step(10);
    EXPECT_NEAR(p.x - x, 80, 1e-6);  // 8 px a step
    p.act = 0;
    h.step(237);
    EXPECT_EQ(p.sprinting, 1);
    h.step();
    EXPECT_EQ(p.sprinting, 0);  // the 250th unpaused step ends it
    EXPECT_EQ(count<objsprintingbg>(), 0);
    gs().dir = 180;
    p.act = 1;
    const double x2 = p.x;
    h.step(10);
    EXPECT_NEAR(x2 - p.x, 60, 1e-6);  // back to 6
}

TEST(Sprint, OnlyANewPressStartsIt) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.rage = 5;
    h.key_down(sprint_code);
    h.step();
    p.rage = 20;
    h.step(5);  // held from before it was ready
    EXPECT_EQ(count<objsprintingbg>(), 0);
    h.key_up(sprint_code);
    h.step();
    press(h);
    EXPECT_EQ(count<objsprintingbg>(), 1);
}

TEST(Sprint, TheBannerTextShowsOnlyInTheMiddleOfTheSprint) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.rage = 20;
    // Pixels of the word's row, at the banner's place on the screen.
    auto text_pixels = [&] {
        h.world().draw();
        Pixels px;
        canvas().read_pixels(px);
        int lit = 0;
        for (int x = 130; x < 220; ++x)
            for (int y = 362; y < 384; ++y) {
                const uint32_t c = px.at(x, y);
                if (((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200) ++lit;
            }
        return lit;
    };
    const int before = text_pixels();
    press(h);
    EXPECT_EQ(text_pixels(), before);  // alpha 0.02: the strip only, barely
    h.step(40);
    EXPECT_GT(text_pixels(), before + 20);
}

}  // namespace
}  // namespace cinder
