// The dungeon boss and its spells: hit points by dungeon, bullets only from close by, the spell timer and its
// casts, the summons, the spells' hits through the armour, the fourth dungeon's projectile spots, the first
// win's flag, treasure and gold, and the way back to the camp.
#include "enemies/objakolyta.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "enemies/objakolytaspells.hpp"
#include "enemies/objbossdeathalert.hpp"
#include "enemies/objpoklad.hpp"
#include "enemies/objsipkanaakolytu.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/assets.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

constexpr double boss_x = 1200, boss_y = 700;

// A 2400 by 1600 field in the dungeon mode of `dungeon` (1 to 4), the boss in it and the player at (px, py).
struct Field {
    objakolyta* boss;
    objplayer* player;
};
Field field(Harness& h, int dungeon, double px, double py) {
    GameState& g = gs();
    g.dialog = 99 + dungeon;
    g.heawen = 0;
    g.effectsq = 0;
    g.vlna = 1;
    static int n = 0;
    const std::string name = "bossfield" + std::to_string(++n);
    h.add_room(name, {{"objakolyta", boss_x, boss_y, {}}, {"objplayer", px, py, {}}}, 2400, 1600);
    h.room(name);
    return {first<objakolyta>(), first<objplayer>()};
}

TEST(Boss, HitPointsAndAuraByDungeon) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    const double hp[] = {2000, 5500, 9250, 14000};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Field f = field(h, d, 200, 200);
        EXPECT_EQ(f.boss->zivot, hp[d - 1]);
        EXPECT_EQ(f.boss->maxzivot, hp[d - 1]);
        EXPECT_EQ(count<objakolytaspell1>(), 1);
    }
}

// Once the boss has fallen the player's hit points are held at 100 every step, whatever they were; before,
// the boss leaves them alone.
TEST(Boss, TheFallenBossHoldsThePlayersHitPointsAt100) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 1, 200, 200);
    f.player->zivot = 40;
    h.step(1);
    EXPECT_EQ(f.player->zivot, 40);
    f.boss->zivot = 0;
    for (double before : {40.0, 250.0, 100.0}) {
        SCOPED_TRACE(before);
        f.player->zivot = before;
        h.step(1);
        EXPECT_EQ(f.player->zivot, 100);
    }
}

// The fallen body lies wholly inside its frames at every step of the death: ink on a frame's edge column or
// bottom row would show as a body cut off by a straight line, or as a piece of the next frame beside it.
TEST(Boss, TheFallenBodyStaysInsideItsFrames) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = 100;
    gs().dung1c = 1;  // a repeated win: no treasure lies over the body
    gs().effectsq = 0;
    constexpr double x = 640, y = 420, scale = 1.4;
    h.add_room("bodyfield", {{"objakolyta", x, y, {}}});
    h.room("bodyfield");
    objakolyta* boss = first<objakolyta>();
    ASSERT_NE(boss, nullptr);
    boss->zivot = 0;
    for (int n = 0; n < 40; ++n) {
        h.step(1);
        destroy_all_by_name("objbossdeathalert");  // the banner would cover the body
        ASSERT_EQ(boss->sprite_name(), "akolytadeath");
        const Sprite& s = *boss->sprite_index;
        const int left = static_cast<int>(std::ceil(x - s.origin_x * scale)) + 1;
        const int right = static_cast<int>(x + (s.width - s.origin_x) * scale) - 2;
        const int top = static_cast<int>(std::ceil(y - s.origin_y * scale)) + 1;
        const int bottom = static_cast<int>(y + (s.height - s.origin_y) * scale) - 2;
        const Pixels px = drawn(h);
        const uint32_t ground = px.at(5, 5);
        SCOPED_TRACE("frame " + std::to_string(boss->image_index));
        for (int py = top; py <= bottom; ++py) {
            ASSERT_EQ(px.at(left, py), ground) << "left edge at " << py;
            ASSERT_EQ(px.at(right, py), ground) << "right edge at " << py;
        }
        for (int qx = left; qx <= right; ++qx)
            ASSERT_EQ(px.at(qx, bottom), ground) << "bottom edge at " << qx;
    }
    EXPECT_EQ(boss->image_index, 16);  // at rest
}

TEST(Boss, BulletsHurtOnlyWhileThePlayerIsNearAMineFromAnywhere) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (double py : {boss_y + 150, boss_y + 700}) {
        SCOPED_TRACE(py);
        Field f = field(h, 1, boss_x, py);
        const bool near = gap_to<objplayer>(*f.boss) < 300;
        instance_create<objjudgekulka90>(f.boss->x, f.boss->y - 40);
        h.step(1);
        EXPECT_EQ(count<objjudgekulka90>(), 0);  // absorbed in any case
        const double lost = 9250 * 0 + 2000 - f.boss->zivot;
        if (near) {
            EXPECT_GE(lost, 100);
            EXPECT_LT(lost, 250);
        } else {
            EXPECT_EQ(lost, 0);
        }
        f.boss->hit_by_mine();  // what a touching land mine does, whatever the distance
        EXPECT_EQ(2000 - f.boss->zivot, lost + 250);
    }
}

TEST(Boss, TheSpellTimerCastsOnceAbove120AndTwiceAbove125InTheFourth) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    {
        Field f = field(h, 1, boss_x, boss_y + 250);
        f.player->armor = 1000;  // keep him standing in the aura
        h.step(100);
        EXPECT_EQ(f.boss->hodspell, 100);
        f.player->y = boss_y + 900;  // away: the timer keeps its value
        h.step(30);
        EXPECT_EQ(f.boss->hodspell, 100);
        f.player->y = boss_y + 250;
        h.step(20);
        EXPECT_EQ(f.boss->hodspell, 120);
        EXPECT_EQ(count<objakolytaspell2>(), 0);
        h.step(1);
        EXPECT_EQ(f.boss->hodspell, 0);
        EXPECT_EQ(count<objakolytaspell2>(), 1);
        EXPECT_EQ(f.boss->sprite_name(), "akolytaattack");
    }
    {
        Field f = field(h, 4, boss_x, boss_y + 250);
        f.player->armor = 1000;
        h.step(89);
        EXPECT_NEAR(f.boss->hodspell, 89 * 1.4, 1e-6);
        EXPECT_EQ(count<objakolytaspell2>(), 0);
        h.step(1);
        EXPECT_EQ(f.boss->hodspell, 0);
        EXPECT_LE(count<objakolytaspell2>(), 2);
        EXPECT_GE(count<objakolytaspell2>(), 1);  // one may already have flown out of the boss's reach
    }
}

TEST(Boss, SummonsComeByDungeonAtTheirPlacesAndStopAtTheCap) {
    struct Case {
        int dungeon;
        std::set<std::pair<double, double>> places;  // relative to the boss, or fixed for the second
        size_t per_summon;
    };
    const Case cases[] = {
        {1, {{-230, 30}, {230, 30}}, 1},
        {2, {{1165, 1020}, {1460, 820}, {820, 808}, {985, 550}, {1330, 530}}, 5},
        {3, {{0, 0}}, 1},
        {4, {{0, 0}}, 1},
    };
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dungeon);
        Field f = field(h, c.dungeon, boss_x + 300, boss_y + 330);
        f.player->armor = 1e9;
        int summons = 0;
        for (int s = 0; s < 4000 && summons < 3; ++s) {
            const int before = count<objzombie>();
            h.sounds();
            h.step(1);
            const int made = count<objzombie>() - before;
            if (made == 0) continue;
            ++summons;
            int fresh = 0;
            each<objzombie>([&](objzombie& z) {
                const std::pair<double, double> at = c.dungeon == 2
                                                         ? std::make_pair(z.x, z.y)
                                                         : std::make_pair(z.x - f.boss->x, z.y - f.boss->y);
                if (c.places.count(at)) ++fresh;
            });
            EXPECT_GE(fresh, made);
            EXPECT_EQ(made % c.per_summon, 0u);
            if (c.dungeon == 3)
                f.boss->x = boss_x, f.boss->y = boss_y;  // the chaser keeps its place for the test
            destroy_all<objzombie>();
        }
        EXPECT_EQ(summons, 3);
        // With 150 zombies alive a summon makes none.
        for (int k = 0; k < 150; ++k) instance_create<objzombie>(2300, 100 + 9 * k);
        bool summoned = false;
        for (int s = 0; s < 3000 && !summoned; ++s) {
            f.player->x = boss_x + 300;  // held in range against the crowd's push
            f.player->y = boss_y + 330;
            f.boss->x = boss_x;
            f.boss->y = boss_y;
            h.sounds();
            h.step(1);
            for (const std::string& played : h.sounds()) summoned = summoned || played == "so_gamepause";
            ASSERT_LE(count<objzombie>(), 150);
        }
        EXPECT_TRUE(summoned);
    }
}

TEST(BossSpells, HitsGoToTheArmourFirst) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 1, 200, 200);
    f.player->armor = 10;
    f.player->zivot = 100;
    boss_spell_hit(*f.player, 25);  // the projectile's hit: all of it off the armour, the rest is lost
    EXPECT_EQ(f.player->zivot, 100);
    h.step(1);
    EXPECT_EQ(f.player->armor, 0);
    boss_spell_hit(*f.player, 1);
    EXPECT_EQ(f.player->zivot, 99);
}

TEST(BossSpells, TheAuraHurtsEveryStepEvenWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 1, boss_x, boss_y);
    f.player->armor = 0;
    h.step(1);
    gs().heawen = 1;
    const double before = f.player->zivot;
    h.step(5);
    EXPECT_EQ(before - f.player->zivot, 5);
}

TEST(BossSpells, TheProjectileFliesStraightAndHitsFor25) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 1, boss_x, boss_y + 200);
    f.player->armor = 0;
    f.player->zivot = 100;
    destroy_all<objakolytaspell1>();
    auto* bolt = instance_create<objakolytaspell2>(boss_x, boss_y - 10);
    const double dir = bolt->direction;
    const int id = bolt->id;  // looked up by id: once it has hit it is freed
    EXPECT_EQ(bolt->image_angle, 90);
    for (int s = 0; s < 60 && h.world().find_by_id(id); ++s) {
        h.step(1);
        if (const Instance* b = h.world().find_by_id(id)) EXPECT_EQ(b->direction, dir);
    }
    EXPECT_EQ(h.world().find_by_id(id), nullptr);
    EXPECT_EQ(f.player->zivot, 75);
}

TEST(BossSpells, TheFourthDungeonsProjectileStartsClearOfThePlayerOrNotAtAll) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 4, boss_x, boss_y);
    destroy_all<objakolytaspell1>();
    for (int k = 0; k < 20; ++k) {
        auto* bolt = instance_create<objakolytaspell2>(boss_x, boss_y);  // on the player: moved elsewhere
        ASSERT_TRUE(bolt->alive());
        EXPECT_GE(gap_to<objplayer>(*bolt), 199);
        EXPECT_GE(bolt->x, boss_x - 220);
        EXPECT_LT(bolt->x, boss_x + 220);
        EXPECT_GE(bolt->y, boss_y - 160);
        EXPECT_LT(bolt->y, boss_y + 320);
        bolt->destroy_self();
    }
    // A player who covers every spot: no projectile, and no endless re-creation.
    f.player->image_xscale = f.player->image_yscale = 60;
    auto* bolt = instance_create<objakolytaspell2>(boss_x, boss_y);
    EXPECT_FALSE(bolt->alive());
    EXPECT_EQ(count<objakolytaspell2>(), 0);
}

TEST(BossSpells, ADarkZoneHurtsOnlyWhenGrownAndOld) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 3, 200, 200);
    destroy_all<objakolytaspell1>();
    f.boss->x = f.boss->y = 2000;  // far off, so it makes no zones of its own
    f.player->armor = 0;
    auto* zone = instance_create<objakolytaspell3>(0, 0);
    zone->x = f.player->x;
    zone->y = f.player->y;
    int hurt_from = -1;
    double hp = f.player->zivot;
    for (int s = 1; s <= 200 && hurt_from < 0; ++s) {
        f.player->zivot = 100;
        hp = 100;
        h.step(1);
        if (f.player->zivot < hp) hurt_from = s;
    }
    EXPECT_GT(zone->createwound, 67);
    EXPECT_GT(zone->image_xscale, 1);
    EXPECT_EQ(hurt_from, 94);  // the scale passes 1 on its 94th step
    gs().heawen = 1;
    f.player->zivot = 100;
    h.step(5);
    EXPECT_EQ(f.player->zivot, 100);  // no harm while paused
}

TEST(DungeonCompletion, TheFirstWinMarksPaysOnceAndTheRepeatPaysNothing) {
    struct Case {
        int dungeon;
        double GameState::*flag;
        double chosenmap;  // left from the camp, which must not decide the dungeon
    };
    const Case cases[] = {{1, &GameState::dung1c, 0},
                          {2, &GameState::dung2c, 1},
                          {3, &GameState::dung3c, 0},
                          {4, &GameState::dung4c, 1}};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dungeon);
        GameState& g = gs();
        g.dung1c = g.dung2c = g.dung3c = g.dung4c = 0;
        g.chosenmap = c.chosenmap;
        g.penize = 500;
        g.lastgoldacquired = 0;
        Field f = field(h, c.dungeon, 200, 200);
        f.boss->zivot = 0.5;  // below 1 is dead
        h.step(2);
        EXPECT_EQ(f.boss->cyklus, 1);
        EXPECT_EQ(g.*c.flag, 1);
        EXPECT_EQ(g.dung1c + g.dung2c + g.dung3c + g.dung4c, 1);
        EXPECT_EQ(first<objbossdeathalert>()->vydrawuj, c.dungeon);
        EXPECT_EQ(f.boss->goldikyy, 1000 * c.dungeon);
        ASSERT_EQ(count<objpoklad>(), 1);
        EXPECT_EQ(count<objakolytaspell1>(), 0);
        // It slides off the body, then the player picks it up.
        objpoklad* t = first<objpoklad>();
        const double dropped_y = t->y;
        h.step(10);
        EXPECT_GT(t->y, dropped_y);
        EXPECT_EQ(t->x, f.boss->x);
        f.player->x = t->x;
        f.player->y = t->y;
        h.step(2);
        EXPECT_EQ(count<objpoklad>(), 0);
        EXPECT_EQ(g.penize, 500 + 1000 * c.dungeon);
        EXPECT_EQ(g.lastgoldacquired, 0);
        // A repeat win: the banner alone.
        Field again = field(h, c.dungeon, 200, 200);
        again.boss->zivot = 0;
        h.step(2);
        EXPECT_EQ(count<objbossdeathalert>(), 1);
        EXPECT_EQ(first<objbossdeathalert>()->vydrawuj, 0);
        EXPECT_EQ(count<objpoklad>(), 0);
        EXPECT_EQ(again.boss->goldikyy, 0);
    }
}

TEST(DungeonCompletion, TheGameReturnsToTheCamp200UnpausedStepsAfterTheTreasureIsGone) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dung1c = 0;
    Field f = field(h, 1, 200, 200);
    f.boss->zivot = 0;
    h.step(50);  // the treasure lies from the banner's first step on: only the step before it counts
    ASSERT_EQ(count<objpoklad>(), 1);
    EXPECT_EQ(f.boss->skoncito, 1);
    first<objpoklad>()->destroy_self();
    gs().heawen = 1;
    h.step(50);  // paused: nothing counts
    EXPECT_EQ(f.boss->skoncito, 1);
    gs().heawen = 0;
    h.step(199);
    EXPECT_EQ(h.world().room().rfind("bossfield", 0), 0u);
    EXPECT_EQ(f.boss->skoncito, 200);
    h.step(1);
    EXPECT_EQ(h.world().room(), "gamemenu");
    EXPECT_EQ(gs().dung1c, 1);
}

TEST(BossArrow, MadeAtThePlayerAndTurnedToTheBossOnlyWhileFar) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    Field f = field(h, 2, boss_x, boss_y + 600);
    h.step(1);
    ASSERT_EQ(count<objsipkanaakolytu>(), 1);
    const objsipkanaakolytu* a = first<objsipkanaakolytu>();
    EXPECT_EQ(a->x, f.player->x);
    EXPECT_EQ(a->y, f.player->y);
    EXPECT_NEAR(a->image_angle, 90, 1e-9);  // the boss stands straight north
    f.player->y = boss_y + 150;
    h.step(1);
    EXPECT_EQ(count<objsipkanaakolytu>(), 0);
}

}  // namespace
}  // namespace cinder
