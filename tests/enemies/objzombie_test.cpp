// The wave zombie: build and hit points by wave, each bullet type's damage, death and its rewards, the bite's
// rhythm and the armour-first rule, the chase round obstacles, pause and tints.
#include "enemies/objzombie.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "enemies/enemykit.hpp"
#include "enemies/objcorpses.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"

namespace cinder {
namespace {

// Starts a case in an empty, running game. The wave and dialog must be in place before a zombie is
// created, since build, hit points and tint are fixed then. Level, expe and penize are not set
// here, so a test of rewards sets them itself.
void field(Harness& h, double wave = 1) {
    h.blank_room("zombiefield");
    gs().heawen = 0;
    gs().effectsq = 0;
    gs().vlna = wave;
    gs().dialog = 550;
}

TEST(Zombie, BuildAndHitPointsFollowTheWave) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double wave;
        std::set<std::pair<double, double>> builds;  // (mob, maxzivot) seen
    };
    // Hit points are 3 per wave, plus 10 for mob 1: wave 3 gives 9 or 19, wave 10 gives 30 + 10 =
    // 40. Wave 3 is the only one here with both builds.
    for (const Case& c : {Case{1, {{0, 3}}}, Case{2, {{0, 6}}}, Case{3, {{0, 9}, {1, 19}}},
                          Case{4, {{1, 22}}}, Case{10, {{1, 40}}}}) {
        SCOPED_TRACE(c.wave);
        field(h, c.wave);
        std::set<std::pair<double, double>> seen;
        int orcs = 0;
        for (int k = 0; k < 200; ++k) {
            objzombie* z = instance_create<objzombie>(100, 100);
            seen.insert({z->mob, z->maxzivot});
            EXPECT_EQ(z->zivot, z->maxzivot);
            EXPECT_DOUBLE_EQ(z->image_xscale, z->mob == 1 ? 0.88 : 0.7);
            orcs += z->mob == 1;
            z->destroy_self();
        }
        EXPECT_EQ(seen, c.builds);
        // For an even draw the standard deviation over 200 tries is about 7, so a margin of 30
        // hardly ever fails by chance.
        if (c.wave == 3) EXPECT_NEAR(orcs, 100, 30);
    }
}

TEST(Zombie, EachBulletTypeTakesItsWeaponsDamageAndIsUsedUp) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // Damage runs from base up to, but not including, base plus spread: 100 to below 250 for
    // weapon 3. Waves 1 and 12 bring the two builds, which must take the same damage.
    const double base[kulka_weapons] = {20, 40, 55, 100, 30}, spread[kulka_weapons] = {5, 10, 30, 150, 10};
    for (double wave : {1.0, 12.0})
        for (int w = 0; w < kulka_weapons; ++w)
            for (int facing = 0; facing < 360; facing += 90) {
                SCOPED_TRACE(std::string(kulka_type_name(w, facing)) + " wave " + std::to_string(wave));
                field(h, wave);
                double lo = 1e9, hi = -1e9;
                for (int shot = 0; shot < 40; ++shot) {
                    objzombie* z = instance_create<objzombie>(640, 360);
                    // Far above the largest hit of 250, so the zombie outlives the step and z can
                    // still be read.
                    z->zivot = 1000;
                    Instance* b = create_by_name(kulka_type_name(w, facing), 640, 340);
                    b->speed = 0;
                    b->x = 640;
                    b->y = 340;
                    h.step();
                    EXPECT_EQ(count_by_name(kulka_type_name(w, facing)), 0);
                    const double taken = 1000 - z->zivot;
                    lo = std::min(lo, taken);
                    hi = std::max(hi, taken);
                    z->destroy_self();
                }
                EXPECT_GE(lo, base[w]);
                EXPECT_LT(hi, base[w] + spread[w]);
                // A fixed damage would make this difference 0, while forty even draws nearly
                // always cover much more than 30 per cent of the spread.
                EXPECT_GT(hi - lo, spread[w] * 0.3) << "the random part is drawn per hit";
            }
}

TEST(Zombie, OneBulletHurtsOneZombieOnly) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objzombie* a = instance_create<objzombie>(640, 360);
    objzombie* b = instance_create<objzombie>(640, 360);
    a->zivot = b->zivot = 1000;
    Instance* k = create_by_name("objjudgekulka0", 640, 340);
    k->speed = 0;
    h.step();
    // Exactly one of the two must be hurt; which one the bullet picks is left open.
    EXPECT_EQ((a->zivot < 1000) + (b->zivot < 1000), 1);
}

TEST(Zombie, DiesAtItsNextUnpausedStepWithExperienceGoldAndACorpse) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double level, wave, exp;
    };
    // Experience is 1 plus one per five full waves, at most 5: wave 4 gives 1, wave 5 gives 2,
    // wave 30 gives 5 and not 7. Level 49 still earns, level 50 does not. Wave 3 is left out, as
    // its corpse depends on the build drawn.
    for (const Case c : {Case{1, 1, 1}, Case{49, 4, 1}, Case{49, 5, 2}, Case{10, 10, 3}, Case{10, 15, 4},
                         Case{49, 20, 5}, Case{49, 30, 5}, Case{50, 20, 0}, Case{80, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " at wave " + std::to_string(c.wave));
        field(h, c.wave);
        GameState& g = gs();
        g.level = c.level;
        g.expe = 0;
        g.penize = 100;
        g.lastgoldacquired = 0;
        objzombie* z = instance_create<objzombie>(300, 300);
        z->zivot = 0.5;
        g.heawen = 1;
        h.step(5);
        EXPECT_EQ(count<objzombie>(), 1) << "a pause holds the death";
        g.heawen = 0;
        h.step();
        EXPECT_EQ(count<objzombie>(), 0);
        EXPECT_EQ(g.expe, c.exp);
        // Starting from 100 shows that the reward is added to penize, not written over it.
        const double gold = g.penize - 100;
        EXPECT_GE(gold, 2);
        EXPECT_LE(gold, 6);
        EXPECT_EQ(g.lastgoldacquired, gold);
        EXPECT_EQ(count<objzombiedeath>() + count<objorcdeath>(), 1);
        EXPECT_EQ(count<objorcdeath>(), c.wave > 3 ? 1 : 0);
    }
}

TEST(Zombie, HitPointsOfExactlyOneStandAndAMarkedZombieDiesEvenWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objzombie* z = instance_create<objzombie>(300, 300);
    z->zivot = 1;
    h.step(3);
    EXPECT_EQ(count<objzombie>(), 1);
    gs().heawen = 1;
    // Death needs hit points below 1, and a pause holds back only that check, not the removal of a
    // zombie already marked.
    z->cyklus = 1;
    h.step();
    EXPECT_EQ(count<objzombie>(), 0);
    EXPECT_EQ(count<objzombiedeath>(), 1);
}

// Steps at which the player's armour or hit points fell, over n steps.
std::vector<int> bites(Harness& h, objplayer& p, int n, std::vector<double>* armor_after = nullptr) {
    std::vector<int> at;
    for (int s = 1; s <= n; ++s) {
        // Armour and hit points are added up, as a bite may fall on either. A step that lifts
        // armour from -8 back to 0 raises the sum, so it is not taken for a bite.
        const double before = p.zivot + p.armor;
        h.step();
        if (p.zivot + p.armor < before || (armor_after && p.armor < 0)) {
            at.push_back(s);
            if (armor_after) armor_after->push_back(p.armor);
        }
    }
    return at;
}

TEST(Zombie, BitesAtTheEndOfEachAttackThroughTheArmourFirst) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objplayer* p = instance_create<objplayer>(700, 400);
    p->armor = 3;
    objzombie* z = instance_create<objzombie>(640, 400);
    // Drops the sounds noted so far, so that the later read holds only those made from here on.
    h.sounds();
    // The first bite lands on the 3 points of armour, whole: 9 to 12 points, so hit points stay full.
    std::vector<int> at;
    for (int s = 1; s <= 40 && at.empty(); ++s) {
        h.step();
        // Armour of 3 less a bite of 9 to 12 leaves -6 to -9. The loop must stop at that very
        // step, because the next one resets armour to 0.
        if (p->armor < 3 && p->armor != 0) at.push_back(s);
    }
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(z->chodim, 1) << "walking again after the bite, until its next step";
    EXPECT_GE(p->armor, 3 - 12);
    EXPECT_LE(p->armor, 3 - 9);
    EXPECT_EQ(p->zivot, 100);
    const auto played = h.sounds();
    EXPECT_TRUE(std::count(played.begin(), played.end(), "so_wound1") +
                    std::count(played.begin(), played.end(), "so_wound2") +
                    std::count(played.begin(), played.end(), "so_wound3") ==
                1);
    EXPECT_EQ(count_by_name("objbloodbox"), 1);
    h.step();
    EXPECT_EQ(p->armor, 0) << "his step drops what is left below 1";
    // Later bites lower hit points, one per attack animation: 12 frames at 0.65 a step.
    const auto later = bites(h, *p, 100);
    // An attack lasts 12 / 0.65 = 18.5 steps, hence gaps of 18 or 19 and about five bites in 100
    // steps. Five bites would leave him 40 to 55 hit points.
    ASSERT_GE(later.size(), 4u);
    for (size_t k = 1; k < later.size(); ++k) {
        EXPECT_GE(later[k] - later[k - 1], 18);
        EXPECT_LE(later[k] - later[k - 1], 19);
    }
    EXPECT_LE(p->zivot, 100 - 9.0 * later.size());
    EXPECT_GE(p->zivot, 100 - 12.0 * later.size());
}

TEST(Zombie, ChasesThePlayerRoundAnObstacle) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    objplayer* p = instance_create<objplayer>(1000, 400);
    instance_create<objobstacle4>(640, 420);
    objzombie* z = instance_create<objzombie>(300, 400);
    int s = 0;
    for (; s < 400 && gap_to<objplayer>(*z) >= 50; ++s) {
        h.step();
        // Round the crates, not through them: its feet never stand on their middle row.
        EXPECT_FALSE(std::abs(z->y - 420) < 10 && std::abs(z->x - 640) < 40) << "step " << s;
    }
    EXPECT_LT(s, 400) << "never reached him";
    // Once within reach, the zombie gets one more step to turn from walking to attacking.
    h.step();
    EXPECT_EQ(z->chodim, 0);
    EXPECT_TRUE(is_zombie_attack_sprite(z->sprite_index));
    (void)p;
}

TEST(Zombie, PauseFreezesTheChaseAndTheAnimation) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    instance_create<objplayer>(1000, 400);
    objzombie* z = instance_create<objzombie>(300, 400);
    h.step(10);
    gs().heawen = 1;
    // One paused step passes before the values are noted, so the comparison covers only steps that
    // begin and end in the pause.
    h.step();
    const double x = z->x, frame = z->image_index;
    h.step(30);
    EXPECT_EQ(z->x, x);
    EXPECT_EQ(z->image_index, frame);
    EXPECT_EQ(z->speed, 0);
    gs().heawen = 0;
    h.step(3);
    EXPECT_GT(z->x, x);
}

TEST(Zombie, FacesBySixtyDegreeSectors) {
    struct Case {
        double dir;
        int facing;
    };
    // The sectors are uneven: 90 and 270 take 60 degrees each, 0 and 180 take 120. A lower bound
    // belongs to its own sector, except that 300 still faces 270. Negative angles wrap, so -90
    // counts as 270.
    for (const Case c : {Case{0, 0}, Case{59.9, 0}, Case{60, 90}, Case{119.9, 90}, Case{120, 180},
                         Case{239.9, 180}, Case{240, 270}, Case{300, 270}, Case{300.1, 0}, Case{-90, 270}})
        EXPECT_EQ(undead_facing(c.dir), c.facing) << c.dir;
}

TEST(Zombie, DungeonTints) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double dialog;
        unsigned blend;
        double alpha;
    };
    for (const Case c :
         {Case{550, 16777215, 1}, Case{100, 16777215, 1}, Case{101, make_color_rgb(0, 120, 0), 1},
          Case{102, 0, 0.5}, Case{103, make_color_rgb(120, 0, 0), 1}}) {
        field(h);
        // Written after field, which sets dialog to 550, and before the zombie is made, as no step
        // runs to tint it later. The corpse must take the same blend, or the body would change
        // colour at death.
        gs().dialog = c.dialog;
        const objzombie* z = instance_create<objzombie>(100, 100);
        EXPECT_EQ(z->image_blend, c.blend) << c.dialog;
        EXPECT_EQ(z->image_alpha, c.alpha) << c.dialog;
        const Instance* corpse = instance_create<objorcdeath>(100, 100);
        EXPECT_EQ(corpse->image_blend, c.blend) << c.dialog;
    }
}

}  // namespace
}  // namespace cinder
