// The range and the barrel: a hit counts at the shooting task only from beyond 180 px, one per bullet of any
// kind; the scenery target lets bullets through; the barrel's blast ends every training zombie, lets the
// bullet fly on, and shows nothing on a no-build zone.
#include "story/objtargets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "effects/objminaboom.hpp"
#include "enemies/objstationaryzombies.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "story/objbombbarrel.hpp"
#include "story/objdialogplayer.hpp"
#include "story/objtutorialprops.hpp"

namespace cinder {
namespace {

// Checks both targets and the barrel by laying a bullet on each and running one step. Whatever
// speed and place creation gives a bullet, it is stopped and pinned 20 px above the object's
// position, so that it is there when the step runs. The outcome is then read from the controller's
// counter, the instance counts and the sounds. At the range the order matters: first step, task
// step, player's distance, bullet.
Instance* lay_bullet(const char* type, double x, double y) {
    Instance* b = create_by_name(type, x, y);
    b->speed = 0;
    b->x = x;
    b->y = y;
    return b;
}

struct Range {
    objdialogplayer* controller;
    objterc270* target;
    objplayer* player;
};

Range range(Harness& h, double step) {
    h.add_room("range", {}, 1280, 1400);
    h.room("range");
    Range r{instance_create<objdialogplayer>(0, 0), instance_create<objterc270>(600, 300),
            instance_create<objplayer>(600, 900)};
    h.step();
    // Written after the first step, so that nothing the new objects do in that step can change the
    // task step under test.
    gs().dialog = step;
    return r;
}

// Puts the player straight below the target at a gap of `gap` px.
void player_at_gap(Range& r, double gap) {
    // Straight below the target, one px of y is one px of gap: at a measured 500 and a wanted 181
    // he moves by -319, which is up.
    r.player->y += gap - world().gap(*r.player, type_id<objterc270>());
    ASSERT_EQ(world().gap(*r.player, type_id<objterc270>()), gap);
}

TEST(Targets, AHitCountsAtTheShootingTaskOnlyFromBeyond180) {
    struct Case {
        double step, gap, counted;
    };
    for (const Case c :
         {Case{21, 181, 1}, Case{21, 180, 0}, Case{21, 100, 0}, Case{19, 400, 0}, Case{22, 400, 0}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " gap " + std::to_string(c.gap));
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        Range r = range(h, c.step);
        player_at_gap(r, c.gap);
        const int dust = count_by_name("objdirtsplash");
        lay_bullet("objplayerkulka90", 600, 280);
        h.step();
        EXPECT_EQ(r.controller->zasazen, c.counted);
        EXPECT_EQ(count_by_name("objplayerkulka90"), 0) << "every hit removes the bullet";
        EXPECT_GE(count_by_name("objdirtsplash"), dust);
    }
}

TEST(Targets, EachOfTheTwentyBulletKindsCountsOnceAndTheScenerTargetLetsThemPass) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Range r = range(h, 21);
    player_at_gap(r, 400);
    instance_create<objterc315>(900, 300);
    int kinds = 0;
    for (int w = 0; w < kulka_weapons; ++w)
        for (int f = 0; f < 360; f += 90) {
            // All these bullets lie on one spot in the same step, so the target has to count every
            // bullet it touches, not just the first.
            lay_bullet(kulka_type_name(w, f), 600, 280);
            ++kinds;
        }
    lay_bullet("objplayerkulka90", 900, 280);
    h.step();
    EXPECT_EQ(r.controller->zasazen, kinds);
    EXPECT_EQ(count_by_name("objplayerkulka90"), 1) << "the scenery target's bullet flies on";
}

TEST(Barrel, ItsBlastEndsEveryTrainingZombieAndTheBulletFliesOn) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    gs().sounds = 1;
    gs().effectsq = 0;
    instance_create<objbombbarrel>(600, 400);
    // They stand at x 100, 350, 600 and 850, from 250 to about 559 px from the barrel.
    for (int k = 0; k < 4; ++k) instance_create<objtrainzombie>(100 + 250 * k, 650);
    h.step();
    // The result is dropped on purpose: the later call should report only what played from here
    // on.
    h.sounds();
    Instance* b = lay_bullet("objcarnagekulka180", 600, 380);
    h.step();
    EXPECT_EQ(count<objbombbarrel>(), 0);
    EXPECT_EQ(count<objtrainzombie>(), 0);
    EXPECT_TRUE(b->alive());
    EXPECT_EQ(count<objminaboom>(), 1);
    EXPECT_EQ(times_played(h.sounds(), "so_landmineexplosion"), 1);
}

TEST(Barrel, OnANoBuildZoneItGoesWithoutABlastAndStillEndsTheZombies) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    // Sound is on, so the zero count at the end means that no blast was played, not that it was
    // muted.
    gs().sounds = 1;
    instance_create<objnobuildzone>(560, 360);
    instance_create<objbombbarrel>(600, 400);
    instance_create<objtrainzombie>(200, 600);
    h.step();
    h.sounds();
    lay_bullet("objplayerkulka0", 600, 380);
    h.step();
    EXPECT_EQ(count<objbombbarrel>(), 0);
    EXPECT_EQ(count<objtrainzombie>(), 0);
    EXPECT_EQ(count<objminaboom>(), 0);
    EXPECT_EQ(times_played(h.sounds(), "so_landmineexplosion"), 0);
}

}  // namespace
}  // namespace cinder
