// The training and dormant zombies: one bullet of any weapon kills with one reward and one corpse, a whole
// volley used up on it; the dormant one wakes into a wave zombie inside 300 px without a reward; pause stops
// only the animation; the push-offs; the dungeon tints.
#include "enemies/objstationaryzombies.hpp"

#include <gtest/gtest.h>

#include <string>

#include "enemies/objcorpses.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

// Starts a case in an empty room with the game running. Several cases share one harness, so expe,
// penize and totalkills must restart at zero for the absolute numbers checked later. The tints
// follow dialog, so call this before creating zombies.
void field(Harness& h, double mode = 5) {
    h.blank_room("standing");
    GameState& g = gs();
    g.heawen = 0;
    g.effectsq = 0;
    g.dialog = mode;
    g.vlna = 1;
    g.level = 1;
    g.expe = 0;
    g.penize = 0;
    g.lastgoldacquired = 0;
    g.totalkills = 0;
}

// A still bullet of a weapon kind laid on a point.
void lay_bullet(int weapon, double x, double y) {
    Instance* b = create_by_name(kulka_type_name(weapon, 0), x, y);
    // Speed is cleared and the place written again after creation, so the bullet lies exactly on
    // the point whatever its creation did to either.
    b->speed = 0;
    b->x = x;
    b->y = y;
}

TEST(StandingZombies, AnyOneBulletKillsAndAWholeVolleyIsUsedUpForOneReward) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const char* kind : {"objtrainzombie", "objdungeonzombie"})
        for (int w = 0; w < kulka_weapons; ++w) {
            SCOPED_TRACE(std::string(kind) + " weapon " + std::to_string(w));
            field(h);
            Instance* z = create_by_name(kind, 640, 360);
            // A carnager volley: pellets touching it in the step of the hit and in the next.
            const int first = w == 4 ? 6 : 1, second = w == 4 ? 4 : 0;
            // The first pellets lie 10 px above the zombie's point at x 640 to 645, the late ones
            // at 640 down to 637. The late ones meet a zombie already hit but not yet gone, and
            // must be used up without a second reward.
            for (int k = 0; k < first; ++k) lay_bullet(w, 640 + k, 350);
            h.step();
            EXPECT_EQ(count_by_name(kulka_type_name(w, 0)), 0);
            EXPECT_TRUE(z->alive()) << "it stands until its next step marks it";
            for (int k = 0; k < second; ++k) lay_bullet(w, 640 - k, 350);
            h.step();
            EXPECT_EQ(count_by_name(kulka_type_name(w, 0)), 0);
            EXPECT_EQ(count_by_name(kind), 0);
            EXPECT_EQ(count<objzombiedeath>(), 1);
            EXPECT_EQ(count<objzombie>(), 0);
            EXPECT_EQ(gs().expe, 1);
            EXPECT_GE(gs().penize, 2);
            EXPECT_LE(gs().penize, 6);
            EXPECT_EQ(gs().lastgoldacquired, 0) << "the round's gold is not touched";
            EXPECT_EQ(gs().totalkills, 1) << "the corpse counts the kill";
        }
}

TEST(StandingZombies, ExperienceFollowsTheWaveBelowLevelFifty) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // Experience is 1 plus one per five full waves: wave 12 gives 1 + 2 = 3. From level 50 it is
    // 0. The first entry names its type so that the plain braces after it become the same tuple of
    // doubles.
    for (auto [level, wave, exp] : {std::tuple{1.0, 1.0, 1.0}, {1, 12, 3}, {49, 20, 5}, {50, 20, 0}}) {
        field(h);
        gs().level = level;
        gs().vlna = wave;
        auto* z = instance_create<objtrainzombie>(640, 360);
        z->cyklus = 1;  // as the barrel marks every training zombie
        h.step();
        EXPECT_EQ(gs().expe, exp) << level << " " << wave;
    }
}

TEST(StandingZombies, AMarkedTrainingZombieDiesAtTheEndOfThatStepAndADormantOneIsUntouched) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    // They stand 200 px apart, so no push-off mixes in. With no player in the room the sleeper
    // cannot wake either, so losing it could only mean that it shared the others' mark.
    for (int k = 0; k < 3; ++k) instance_create<objtrainzombie>(200 + 200 * k, 300);
    auto* sleeper = instance_create<objdungeonzombie>(900, 600);
    each<objtrainzombie>([](objtrainzombie& z) { z.cyklus = 1; });
    h.step();
    EXPECT_EQ(count<objtrainzombie>(), 0);
    EXPECT_EQ(count<objzombiedeath>(), 3);
    EXPECT_EQ(gs().totalkills, 3);
    EXPECT_TRUE(sleeper->alive());
}

TEST(StandingZombies, TheSleeperWakesInsideThreeHundredPixelsWithNoRewardAndTheWavesHitPoints) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double gap, wave;
        bool wakes;
        double hp;
    };
    // The limit is strict: 299.9 wakes, exactly 300 does not. Hit points are 3 per wave, with 10
    // more at wave 12: 36 + 10 = 46.
    for (const Case c :
         {Case{299, 1, true, 3}, Case{299.9, 12, true, 46}, Case{300, 1, false, 0}, Case{301, 1, false, 0}}) {
        SCOPED_TRACE(c.gap);
        field(h, 100);
        gs().vlna = c.wave;
        auto* z = instance_create<objdungeonzombie>(400, 360);
        z->zivot = -5;  // shot dead this step: waking still wins over the death
        auto* p = instance_create<objplayer>(900, 360);
        // Shifts the player by the wanted gap less the measured one, which need not equal the
        // difference in x. He stands level with the zombie on its right, so a measured 450 and a
        // wanted 299 would move him 151 px left.
        p->x += c.gap - world().gap(*z, type_id<objplayer>());
        ASSERT_NEAR(world().gap(*z, type_id<objplayer>()), c.gap, 1e-9);
        // Copied before the step, because waking removes the sleeper and z must not be read after
        // that.
        const double cx = z->x, cy = z->y;
        h.step();
        if (c.wakes) {
            EXPECT_EQ(count<objdungeonzombie>(), 0);
            ASSERT_EQ(count<objzombie>(), 1);
            const objzombie* woken = first<objzombie>();
            EXPECT_EQ(woken->maxzivot, c.hp);
            EXPECT_EQ(woken->zivot, c.hp);
            // The starting point is compared, not x and y, so the check holds even if the new
            // zombie has already moved.
            EXPECT_DOUBLE_EQ(woken->xstart, cx);
            EXPECT_DOUBLE_EQ(woken->ystart, cy);
            EXPECT_EQ(count<objzombiedeath>(), 0);
            EXPECT_EQ(gs().expe, 0);
            EXPECT_EQ(gs().penize, 0);
        } else {
            EXPECT_EQ(count<objzombie>(), 0);
            EXPECT_EQ(count<objzombiedeath>(), 1) << "beyond reach it dies of the shot";
        }
    }
}

TEST(StandingZombies, PauseStopsOnlyTheAnimation) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h, 100);
    auto* standing = instance_create<objtrainzombie>(200, 300);
    auto* dying = instance_create<objtrainzombie>(500, 300);
    // Only the id is kept, as the sleeper is gone after the steps and its lookup must then give
    // null.
    const int sleeper = instance_create<objdungeonzombie>(900, 300)->id;
    instance_create<objplayer>(900, 500);
    gs().heawen = 1;
    dying->zivot = 0;
    const double frame = standing->image_index;
    h.step(3);
    EXPECT_EQ(standing->image_speed, 0);
    EXPECT_EQ(standing->image_index, frame);
    EXPECT_EQ(standing->depth, -300);
    EXPECT_EQ(count<objzombiedeath>(), 1) << "the death runs while paused";
    EXPECT_EQ(h.world().find_by_id(sleeper), nullptr);
    EXPECT_EQ(count<objzombie>(), 1) << "so does the waking";
    gs().heawen = 0;
    h.step();
    EXPECT_TRUE(standing->image_speed == 0.6 || standing->image_speed == 0.4);
    EXPECT_EQ(standing->speed, 0);
}

TEST(StandingZombies, TrainingZombiesPushOffEachOtherAndSleepersDoNot) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h, 100);
    auto* a = instance_create<objtrainzombie>(600, 300);
    auto* b = instance_create<objtrainzombie>(603, 302);
    auto* c = instance_create<objdungeonzombie>(900, 300);
    auto* d = instance_create<objdungeonzombie>(903, 302);
    h.step();
    // Each touching training zombie moves 5 px on both axes away from the other: 600 to 595 and
    // 300 to 295 for one, 603 to 608 and 302 to 307 for the other.
    EXPECT_EQ(a->x, 595);
    EXPECT_EQ(a->y, 295);
    EXPECT_EQ(b->x, 608);
    EXPECT_EQ(b->y, 307);
    EXPECT_EQ(c->x, 900);
    EXPECT_EQ(d->x, 903);
    EXPECT_EQ(d->y, 302);
    h.step(20);
    EXPECT_FALSE(shapes_overlap(a->shape(), b->shape())) << "until they no longer touch";
    // Level on one axis: pushed on the other only; a wave zombie pushes a training zombie too.
    auto* e = instance_create<objtrainzombie>(300, 600);
    // With equal x there is no side to push towards, so x stays 300. The wave zombie is 4 px
    // below, so y goes from 600 to 595.
    instance_create<objzombie>(300, 604);
    h.step();
    EXPECT_EQ(e->x, 300);
    EXPECT_EQ(e->y, 595);
}

TEST(StandingZombies, TintsByDungeon) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double mode;
        unsigned train, sleeper;
        double train_alpha, sleeper_alpha;
    };
    for (const Case c :
         {Case{5, 16777215, 16777215, 1, 1},
          Case{101, make_color_rgb(0, 100, 0), make_color_rgb(0, 120, 0), 1, 1}, Case{102, 0, 0, 0.7, 0.5},
          Case{103, make_color_rgb(100, 0, 0), make_color_rgb(120, 0, 0), 1, 1}}) {
        // The mode must be set before the zombies are made: no step runs here, so the tint has to
        // come from their creation.
        field(h, c.mode);
        auto* t = instance_create<objtrainzombie>(100, 100);
        auto* s = instance_create<objdungeonzombie>(300, 100);
        EXPECT_EQ(t->image_blend, c.train) << c.mode;
        EXPECT_EQ(s->image_blend, c.sleeper) << c.mode;
        EXPECT_EQ(t->image_alpha, c.train_alpha) << c.mode;
        EXPECT_EQ(s->image_alpha, c.sleeper_alpha) << c.mode;
        EXPECT_EQ(t->image_xscale, 0.7);
    }
}

}  // namespace
}  // namespace cinder
