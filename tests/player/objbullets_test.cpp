// The player's bullets: each type's line, speeds and flight out of the room, the aim taken once at creation,
// the muzzle effects by quality, the pause, the death of the player, and the shadow under them.
#include "player/objbullets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/geometry.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objzamireni.hpp"

namespace cinder {
namespace {

// Opens an empty 1280 x 720 room with the game running and no effects.
void open_field(Harness& h) {
    h.blank_room("kulkafield");
    gs().heawen = 0;
    gs().effectsq = 0;
}

// The five weapon kinds, 0 to 4, and their bullets' type names in the facings 0, 90, 180 and 270.
constexpr int weapons = 5;
const char* const bullet_names[weapons][4] = {
    {"objplayerkulka0", "objplayerkulka90", "objplayerkulka180", "objplayerkulka270"},
    {"objrustykulka0", "objrustykulka90", "objrustykulka180", "objrustykulka270"},
    {"objbrutalkulka0", "objbrutalkulka90", "objbrutalkulka180", "objbrutalkulka270"},
    {"objjudgekulka0", "objjudgekulka90", "objjudgekulka180", "objjudgekulka270"},
    {"objcarnagekulka0", "objcarnagekulka90", "objcarnagekulka180", "objcarnagekulka270"},
};
const char* bullet_name(int weapon, int facing) { return bullet_names[weapon][facing / 90]; }

PlayerBullet* fire(int weapon, int facing, double x, double y) {
    return static_cast<PlayerBullet*>(create_by_name(bullet_name(weapon, facing), x, y));
}

int bullets() {
    int n = 0;
    for (int w = 0; w < weapons; ++w)
        for (int f = 0; f < 360; f += 90) n += count_by_name(bullet_name(w, f));
    return n;
}

struct KindCase {
    double spread, speed_low, speed_high, running_speed;
};
const KindCase kind_cases[weapons] = {
    {1, 30, 30, 30}, {4, 35, 35, 35}, {4, 40, 40, 40}, {2, 35, 40, 40}, {25, 25, 25, 25}};

bool outside_room(const Box& b) { return b.right < 0 || b.left > 1280 || b.bottom < 0 || b.top > 720; }

TEST(Bullets, TypesAreRegisteredAsTwentyDistinctNames) {
    std::vector<TypeId> ids;
    for (int w = 0; w < weapons; ++w)
        for (int f = 0; f < 360; f += 90) {
            const TypeInfo* t = types().find(bullet_name(w, f));
            ASSERT_NE(t, nullptr) << bullet_name(w, f);
            ids.push_back(t->id);
            EXPECT_STREQ(kulka_type_name(w, f), bullet_name(w, f));
        }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_STREQ(kulka_type_name(0, 90), "objplayerkulka90");
    EXPECT_STREQ(kulka_type_name(4, 270), "objcarnagekulka270");
    EXPECT_EQ(kulka_type_name(5, 0), nullptr);
    EXPECT_EQ(kulka_type_name(0, 45), nullptr);
    EXPECT_EQ(types().find("objjudgekulka180")->id, type_id<objjudgekulka180>());
}

// Every type, many shots each from the room's centre: the spread about the facing, the speed at creation and
// at every running step, and the first step in which the bullet's box lies wholly outside the room.
TEST(Bullets, SpreadSpeedAndFlightOutOfTheRoomByType) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    constexpr int shots = 150;
    for (int w = 0; w < weapons; ++w) {
        const KindCase& k = kind_cases[w];
        for (int facing = 0; facing < 360; facing += 90) {
            SCOPED_TRACE(bullet_name(w, facing));
            open_field(h);
            double lo = 1e9, hi = -1e9, slow = 1e9, fast = -1e9;
            for (int n = 0; n < shots; ++n) {
                const PlayerBullet* b = fire(w, facing, 640, 360);
                ASSERT_NE(b, nullptr);
                const double off = angle_difference(b->direction, facing);
                lo = std::min(lo, off);
                hi = std::max(hi, off);
                slow = std::min(slow, b->speed);
                fast = std::max(fast, b->speed);
                EXPECT_GE(b->direction, 0);
                EXPECT_LT(b->direction, 360);
            }
            EXPECT_GE(lo, -k.spread);
            EXPECT_LT(hi, k.spread);
            EXPECT_LT(lo, -0.8 * k.spread) << "the spread reaches its low end";
            EXPECT_GT(hi, 0.8 * k.spread) << "the spread reaches its high end";
            EXPECT_GE(slow, k.speed_low);
            if (k.speed_high > k.speed_low) {
                EXPECT_LT(fast, k.speed_high);
                EXPECT_GT(fast - slow, 2.5) << "creation speeds spread over their range";
            } else {
                EXPECT_EQ(fast, k.speed_low);
            }

            // One bullet flown out: running speed every step, straight on, gone in the first step that
            // leaves its box wholly outside the room and not before.
            h.blank_room("kulkafield");
            PlayerBullet* b = fire(w, facing, 640, 360);
            const double dir = b->direction;
            int steps = 0;
            Box last = b->bbox();
            while (count_by_name(bullet_name(w, facing)) > 0 && steps < 100) {
                last = b->bbox();
                h.step();
                ++steps;
                if (count_by_name(bullet_name(w, facing)) == 0) break;
                EXPECT_EQ(b->speed, k.running_speed);
                EXPECT_EQ(b->direction, dir);
                EXPECT_EQ(b->image_angle, dir);
                EXPECT_EQ(b->depth, -b->yprevious) << "depth from where its step found it";
                EXPECT_FALSE(outside_room(b->bbox())) << "alive after step " << steps;
            }
            ASSERT_LT(steps, 100);
            const double v = k.running_speed;  // its own step comes before every motion
            const Box next{last.left + lengthdir_x(v, dir), last.top + lengthdir_y(v, dir),
                           last.right + lengthdir_x(v, dir), last.bottom + lengthdir_y(v, dir)};
            EXPECT_TRUE(outside_room(next)) << "destroyed after step " << steps;
            EXPECT_GE(steps, static_cast<int>((facing % 180 == 0 ? 640 : 360) / k.running_speed));
        }
    }
}

// A live target replaces the spread; the line is taken once and a target moved afterwards bends nothing.
TEST(Bullets, AimedOnlyAtTheirCreation) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    objzamireni* z = instance_create<objzamireni>(900, 200);
    for (int w = 0; w < 4; ++w)
        for (int facing = 0; facing < 360; facing += 90) {
            const PlayerBullet* b = fire(w, facing, 640, 360);
            EXPECT_NEAR(b->direction, point_direction(640, 360, 900, 200), 1e-9) << bullet_name(w, facing);
        }

    // Both bullets of one judge shot share the line and differ only in their creation speed.
    open_field(h);
    z = instance_create<objzamireni>(300, 600);
    PlayerBullet* j1 = fire(3, 270, 640, 360);
    PlayerBullet* j2 = fire(3, 270, 640, 360);
    EXPECT_EQ(j1->direction, j2->direction);
    EXPECT_NE(j1->speed, j2->speed);
    const double line = j1->direction;
    z->x = 1200;
    z->y = 50;
    h.step(3);
    EXPECT_EQ(j1->direction, line);
    EXPECT_EQ(j2->direction, line);
    EXPECT_EQ(j1->speed, 40);
    EXPECT_EQ(j2->speed, 40);

    // Each carnager pellet flies at its own point of the 40 x 40 square around the target.
    open_field(h);
    z = instance_create<objzamireni>(900, 360);
    std::vector<double> dirs;
    for (int n = 0; n < 10; ++n) dirs.push_back(fire(4, 0, 640, 360)->direction);
    const double lo = point_direction(640, 360, 880, 380), hi = point_direction(640, 360, 880, 340);
    for (double d : dirs) {
        const double off = angle_difference(d, 0);
        EXPECT_GE(off, angle_difference(lo, 0) - 1e-9);
        EXPECT_LE(off, angle_difference(hi, 0) + 1e-9);
    }
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(std::unique(dirs.begin(), dirs.end()), dirs.end());
}

TEST(Bullets, NotAimedAtAReleasedTargetNorWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double pouzito, heawen;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}}) {
        open_field(h);
        objzamireni* z = instance_create<objzamireni>(640, 100);  // straight north, far off east
        z->pouzito = c.pouzito;
        gs().heawen = c.heawen;
        for (int n = 0; n < 50; ++n) {
            const double off = angle_difference(fire(1, 0, 640, 360)->direction, 0);
            EXPECT_GE(off, -4);
            EXPECT_LT(off, 4);
        }
    }
}

TEST(Bullets, StandStillWhilePausedAndFlyOnAfter) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    PlayerBullet* b = fire(2, 90, 640, 600);
    h.step();
    gs().heawen = 1;
    h.step();
    const double x = b->x, y = b->y;
    h.step(5);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, y);
    gs().heawen = 0;
    h.step();
    EXPECT_EQ(b->speed, 40);
    EXPECT_NEAR(b->y, y + lengthdir_y(40, b->direction), 1e-9);
}

// A shot's dust at the facing's dust point from MEDIUM, its sparks at the creation point only at HIGH.
TEST(Bullets, MuzzleEffectsByQuality) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    const char* spark_types[4] = {"objshotpart0", "objshotpart90", "objshotpart180", "objshotpart270"};
    struct Dust {
        double dx, dy;
    };
    const Dust dust_points[4] = {{30, 0}, {0, -46}, {-86, -7}, {-6, 35}};
    const int dust_of[weapons] = {5, 5, 5, 3, 1}, sparks_of[weapons] = {10, 10, 10, 6, 2};
    for (int q = 0; q <= 2; ++q)
        for (int w = 0; w < weapons; ++w)
            for (int facing = 0; facing < 360; facing += 90) {
                SCOPED_TRACE(std::string(bullet_name(w, facing)) + " at quality " + std::to_string(q));
                open_field(h);
                gs().effectsq = q;
                fire(w, facing, 500, 400);
                const int slot = facing / 90;
                EXPECT_EQ(count_by_name("objdirtpart"), q > 0 ? dust_of[w] : 0);
                int sparks = 0;
                for (const char* s : spark_types) sparks += count_by_name(s);
                EXPECT_EQ(sparks, q > 1 ? sparks_of[w] : 0);
                EXPECT_EQ(count_by_name(spark_types[slot]), sparks);
                world().each(type_by_name("objdirtpart"), [&](Instance& d) {
                    EXPECT_EQ(d.xstart, 500 + dust_points[slot].dx);
                    EXPECT_EQ(d.ystart, 400 + dust_points[slot].dy);
                });
                world().each(type_by_name(spark_types[slot]), [&](Instance& s) {
                    EXPECT_EQ(s.xstart, 500);
                    EXPECT_EQ(s.ystart, 400);
                });
            }

    // A carnager shot at HIGH: ten pellets, ten motes, twenty sparks.
    open_field(h);
    gs().effectsq = 2;
    for (int n = 0; n < 10; ++n) fire(4, 180, 500, 400);
    EXPECT_EQ(count<objcarnagekulka180>(), 10);
    EXPECT_EQ(count_by_name("objdirtpart"), 10);
    EXPECT_EQ(count_by_name("objshotpart180"), 20);
}

TEST(Bullets, AllGoOnceThePlayerHasDied) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    if (!types().find("objplayerdeath")) GTEST_SKIP() << "no player death object yet";
    open_field(h);
    for (int w = 0; w < weapons; ++w) fire(w, 270, 640, 100);
    h.step();
    ASSERT_EQ(bullets(), 5);
    create_by_name("objplayerdeath", 100, 100);
    h.step();
    EXPECT_EQ(bullets(), 0);
}

TEST(Bullets, StoppedByTreesAndSolidProps) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    int tested = 0;
    for (const char* prop : {"objstrom", "objdesertprop1", "objprop1", "objprop2"}) {
        if (!types().find(prop)) continue;
        ++tested;
        SCOPED_TRACE(prop);
        open_field(h);
        Instance* p = create_by_name(prop, 900, 360);
        const Box box = p->bbox();
        // East along the prop's middle row, from well west of it: it flies to the prop and no further.
        PlayerBullet* b = fire(0, 0, box.left - 200, (box.top + box.bottom) / 2);
        b->direction = 0;
        b->image_angle = 0;
        int steps = 0;
        while (count<objplayerkulka0>() > 0 && steps < 20) {
            EXPECT_LT(b->bbox().left, box.right) << "passed through";
            h.step();
            ++steps;
        }
        EXPECT_LE(steps, 8);
    }
    if (tested == 0) GTEST_SKIP() << "no tree or solid prop yet";
}

TEST(Bullets, CutsceneShotsKeepTheirSpeedThroughAPause) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        const char* shooter;
        int facing;
    };
    int tested = 0;
    for (const Case c :
         {Case{"objbardinscene1", 90}, Case{"objbardinscene2", 90}, Case{"objplayerscene2", 180}}) {
        if (!types().find(c.shooter)) continue;
        ++tested;
        SCOPED_TRACE(c.shooter);
        open_field(h);
        // The shooting hero keeps his room while five of his scene's ghouls stand, out of the line of fire.
        if (c.facing == 180)
            for (int k = 0; k < 5; ++k) create_by_name("objghoulscene2", 1200, 100 + 40 * k);
        create_by_name(c.shooter, 100, 700);
        PlayerBullet* kept = fire(0, c.facing, 640, 600);
        PlayerBullet* other = fire(0, c.facing == 90 ? 180 : 90, 640, 600);  // the other cut-scene type
        PlayerBullet* rusty = fire(1, c.facing, 640, 600);
        gs().heawen = 1;
        h.step();
        EXPECT_EQ(kept->speed, 30);
        EXPECT_EQ(other->speed, 0);
        EXPECT_EQ(rusty->speed, 0);
    }
    if (tested == 0) GTEST_SKIP() << "no cut-scene shooter yet";
}

// A grey backdrop, so that the shadow shows.
class kulkabackdrop : public Instance {
public:
    void draw() override {
        draw_set_color(0xa0a0a0);
        draw_rectangle(0, 0, 1280, 720, false);
    }
};
const Registrar<kulkabackdrop> backdrop("kulkabackdrop", [](TypeBuilder<kulkabackdrop>& t) { t.depth(1e6); });

int green(const Pixels& p, int x, int y) { return (p.at(x, y) >> 8) & 255; }

TEST(Bullets, DrawnWithAFaintShadowFiftyPixelsLower) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    instance_create<kulkabackdrop>(0, 0);
    PlayerBullet* b = fire(0, 0, 640, 300);
    gs().heawen = 1;  // it stays where it was made
    b->direction = 0;
    h.step();
    Pixels p;
    ASSERT_TRUE(canvas().read_pixels(p));
    // The brass head just behind the tip, its shadow under it, and the backdrop beside the shadow.
    const int hx = 640 - 6, hy = 300;
    const int backdrop_g = green(p, hx, hy + 80);
    EXPECT_EQ(backdrop_g, 0xa0);
    EXPECT_NE(green(p, hx, hy), backdrop_g) << "the bullet itself";
    EXPECT_NEAR(green(p, hx, hy + 50), 0xa0 * 0.7, 6) << "a black copy at alpha 0.3";
    EXPECT_EQ(green(p, hx, hy + 40), backdrop_g);
}

}  // namespace
}  // namespace cinder
