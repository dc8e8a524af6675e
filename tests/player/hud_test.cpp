// The HUD: the sprint-ready rule, the bars and the ammunition at their edge values, and when it is up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objguidraw.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

objplayer& open_field(Harness& h, double dialog = 550) {
    gs().dialog = dialog;
    h.add_room("hudfield", {{"objplayer", 640, 400, {}}, {"objGUIdraw", 640, 400, {}}});
    h.room("hudfield");
    h.step(1);
    return *first<objplayer>();
}

// Pixels of a rectangle of the view that differ between two pictures.
int differing(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

bool reddish(uint32_t argb) {
    const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return r > 180 && g < 80 && b < 80;
}

int red_pixels(const Pixels& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += reddish(px.at(x, y));
    return n;
}

}  // namespace

TEST(Hud, BarsStayInsideTheirFrames) {
    struct Case {
        double value, maximum, want;
    } cases[] = {{50, 100, 100}, {100, 100, 200}, {1000, 100, 200}, {-5, 100, 0}, {5, 0, 0}, {NAN, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(hud_bar_width(c.value, c.maximum, 200), c.want) << c.value;
}

TEST(Hud, RageBarAndSprintReadyAtFourteenAndFifteen) {
    EXPECT_EQ(rage_bar_width(14), 154);
    EXPECT_EQ(rage_bar_width(0), 0);
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.rage = 14;
    const Pixels at14 = drawn(h);
    EXPECT_EQ(p.ragestate, 0);
    p.rage = 15;
    const Pixels at15 = drawn(h);
    EXPECT_EQ(p.ragestate, 1);  // in the same frame the bar goes
    // The rage bar's row (186..351 by 136..148 of the view) loses its bar.
    EXPECT_GT(differing(at14, at15, 150, 130, 360, 150), 100);
}

TEST(Hud, AmmunitionReadsMagazineOverReserveWithARedCopyWhenEmpty) {
    EXPECT_EQ(ammo_text(10, 24), "10/24");
    EXPECT_EQ(ammo_text(0, 24), "0/24");
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    gs().heawen = 1;  // hold the magazine as set (no reload)
    p.ammo = 0;
    gs().heawen = 0;
    const Pixels empty = drawn(h);
    p.ammo = 10;
    const Pixels full = drawn(h);
    EXPECT_GT(red_pixels(empty, 860, 610, 1030, 690), 30);
    EXPECT_EQ(red_pixels(full, 860, 610, 1030, 690), 0);
}

TEST(Hud, NoArmourDrawsAnEmptyBarWithoutNumberOrIcon) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    p.armor = 0;
    const Pixels none = drawn(h);
    p.armor = 50;
    p.maxarmor = 50;
    const Pixels some = drawn(h);
    EXPECT_GT(differing(none, some, 150, 76, 182, 101), 50);  // the icon
    EXPECT_GT(differing(none, some, 190, 80, 400, 98), 500);  // the fill and its number
}

TEST(Hud, AtLevelFiftyTheExperienceBarGoesAndRageTakesItsRow) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    gs().level = 49;
    const Pixels below = drawn(h);
    gs().level = 50;
    const Pixels top = drawn(h);
    // The rage bar's old row is empty at level 50; the experience row holds the rage bar now.
    EXPECT_GT(differing(below, top, 186, 136, 351, 148), 100);
}

TEST(Hud, UpOnlyWhileRunningOutsideLineStepsAndAlive) {
    struct Case {
        double dialog, heawen;
        bool dead, up;
    };
    for (const Case& c : {Case{550, 0, false, true}, Case{2, 0, false, true}, Case{3, 0, false, false},
                          Case{550, 1, false, false}, Case{550, 0, true, false}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h, c.dialog);
        if (c.dead) {
            p.zivot = 0;
            h.step(1);
        }
        gs().heawen = c.heawen;
        EXPECT_EQ(objGUIdraw::up(), c.up) << "dialog " << c.dialog << " heawen " << c.heawen;
    }
}

TEST(Hud, WaveTextOnlyInWaveGames) {
    for (double dialog : {550.0, 2.0}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        open_field(h, dialog);
        gs().vlna = 1;
        const Pixels one = drawn(h);
        gs().vlna = 88;
        const Pixels eighty_eight = drawn(h);
        EXPECT_EQ(differing(one, eighty_eight, 540, 660, 740, 712) > 0, dialog > 500) << "dialog " << dialog;
    }
}

}  // namespace cinder
