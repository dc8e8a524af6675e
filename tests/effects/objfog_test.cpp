// Fog: a new cloud by fog quality, its look with and without a player, its drift and pause, the two spawners'
// places and rates, the no-fog zone, the end of a cloud past the room's right edge, and a bounded cloud count
// over ten minutes in a room without a no-fog zone.
#include "effects/objfog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

// Runs clouds and their spawners without drawing and checks random results against ranges or
// statistical margins. Two shared settings in gs() steer it: fogq decides at creation whether a
// cloud survives, so it is set before clouds are made, and heawen pauses both drift and spawning.
// Each case enters a room afresh so that clouds of the case before do not count.
TEST(Fog, ANewCloudLivesByFogQuality) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double fogq, alive_share;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0.5}, Case{2, 1}}) {
        SCOPED_TRACE(c.fogq);
        h.blank_room("fog");
        gs().fogq = c.fogq;
        constexpr int n = 2000;
        int alive = 0;
        for (int k = 0; k < n; ++k) alive += instance_create<objmlha>(100, 100)->alive();
        // With 2000 draws at one half the standard deviation is about 22, so a margin of 100
        // leaves room for chance yet tells 0.5 from 0 or 1.
        EXPECT_NEAR(alive, n * c.alive_share, n * 0.05);
        // A cloud that ends at its creation must leave the count at once, with no step between.
        EXPECT_EQ(count<objmlha>(), alive);
    }
}

TEST(Fog, ACloudIsFainterOverAPlayRoomAndDriftsEastUnlessPaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().fogq = 2;
    for (bool in_play : {false, true}) {
        SCOPED_TRACE(in_play ? "with a player" : "without a player");
        h.blank_room("fog");
        if (in_play) instance_create<objplayer>(640, 360);
        std::set<double> alphas;
        int mirrored_x = 0, mirrored_y = 0;
        constexpr int n = 600;
        for (int k = 0; k < n; ++k) {
            objmlha* c = instance_create<objmlha>(100, 100);
            alphas.insert(c->image_alpha);
            EXPECT_GE(c->movinspeed, 0.7);
            EXPECT_LT(c->movinspeed, 2.7);
            EXPECT_DOUBLE_EQ(c->hspeed(), c->movinspeed);
            EXPECT_NEAR(c->vspeed(), 0, 1e-9);
            EXPECT_GE(std::abs(c->image_xscale), 0.7);
            EXPECT_LT(std::abs(c->image_xscale), 1.0);
            EXPECT_GE(std::abs(c->image_yscale), 0.8);
            EXPECT_LT(std::abs(c->image_yscale), 1.0);
            mirrored_x += c->image_xscale < 0;
            mirrored_y += c->image_yscale < 0;
            c->destroy_self();
        }
        // The sets compare exactly, so both opacities must turn up in the 600 samples and no third
        // may; a player in the room halves them.
        const std::set<double> expected = in_play ? std::set<double>{0.1, 0.15} : std::set<double>{0.2, 0.3};
        EXPECT_EQ(alphas, expected);
        EXPECT_NEAR(mirrored_x, n / 2, n / 8);
        EXPECT_NEAR(mirrored_y, n / 2, n / 8);
    }

    h.blank_room("drift");
    objmlha* c = instance_create<objmlha>(100, 300);
    const double pace = c->movinspeed;
    h.step(10);
    EXPECT_NEAR(c->x, 100 + 10 * pace, 1e-6);
    EXPECT_EQ(c->y, 300);
    gs().heawen = 1;
    h.step(1);
    // The position is read after the first paused step, so the test does not depend on whether
    // that step still moves the cloud.
    const double held = c->x;
    h.step(20);
    EXPECT_EQ(c->x, held);
    EXPECT_EQ(c->speed, 0);
    gs().heawen = 0;
    h.step(1);
    // A single step must both restore the speed and move the cloud by it.
    EXPECT_NEAR(c->x, held + pace, 1e-6);
}

TEST(Fog, TheSpawnersReleaseCloudsAtTheirPlacesAndRatesOnlyWhileFogIsOnAndNotPaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    constexpr int steps = 11000;
    struct Case {
        const char* spawner;
        double spawner_x, room_height, die;
    };
    for (const Case c : {Case{"objmlhovac", 0, 720, 55}, Case{"objingamemlhaspawn", 700, 1500, 80}}) {
        SCOPED_TRACE(c.spawner);
        // Wide enough that no cloud drifts out while the test counts.
        const std::string room = std::string("spawn_") + c.spawner;
        h.add_room(room, {{c.spawner, c.spawner_x, 0, {}}}, 40000, c.room_height);
        for (double fogq : {0.0, 2.0}) {
            gs().fogq = fogq;
            gs().heawen = 1;
            h.room(room);
            h.step(500);
            EXPECT_EQ(count<objmlha>(), 0) << "paused";
            gs().heawen = 0;
            int made = 0;
            for (int k = 0; k < steps; ++k) {
                const int before = count<objmlha>();
                h.step(1);
                // A cloud ending in the same step as a birth would hide that birth. None can end
                // here: below 2.7 pixels a step, 11000 steps cover less than 29700, well short of
                // 40000 even from x = 700.
                made += count<objmlha>() - before;
            }
            if (fogq == 0) {
                EXPECT_EQ(made, 0);
                continue;
            }
            // For 55 about 200 clouds are due with a margin near 57; for 80 it is 137.5 with a
            // margin near 47.
            EXPECT_NEAR(made, steps / c.die, 4 * std::sqrt(steps / c.die));
            const bool band = c.spawner == std::string("objmlhovac");
            each<objmlha>([&](objmlha& m) {
                EXPECT_EQ(m.xstart, band ? -540 : c.spawner_x);
                EXPECT_GE(m.ystart, -100);
                EXPECT_LT(m.ystart, band ? 820 : c.room_height + 100);
            });
        }
    }
}

TEST(Fog, ACloudEndsOnANoFogZoneAndWhollyPastTheRightEdgeButNotLeftOfTheRoom) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("zone", {{"objnofogzone", 900, 0, {{"image_yscale", PropValue{PropValue::number, 12}}}}}, 1280,
               720);
    gs().fogq = 2;
    h.room("zone");
    objmlha* into_zone = instance_create<objmlha>(750, 360);
    // The id is taken before the step because the pointer must not be used once the cloud has
    // ended.
    const int zone_hit = into_zone->id;
    objmlha* left = instance_create<objmlha>(-540, 200);
    const int left_id = left->id;
    h.step(1);
    EXPECT_EQ(h.world().find_by_id(zone_hit), nullptr) << "its box reaches into the zone";
    EXPECT_NE(h.world().find_by_id(left_id), nullptr) << "born left of the room, it drifts in";

    h.blank_room("edge");
    objmlha* edge = instance_create<objmlha>(1280, 360);
    const int edge_id = edge->id;
    const double half = edge->bbox().right - edge->x;
    h.step(1);
    EXPECT_NE(h.world().find_by_id(edge_id), nullptr) << "partly in the room";
    // The box's reach to the right of x stands in for its reach to the left, which puts its left
    // side about one pixel past 1280.
    edge->x = 1280 + half + 1;
    h.step(1);
    EXPECT_EQ(h.world().find_by_id(edge_id), nullptr) << "wholly past the right edge";
}

TEST(Fog, TheCloudCountStaysBoundedOverTenMinutesInARoomWithoutANoFogZone) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("foggy", {{"objingamemlhaspawn", -600, 0, {}}, {"objmlhovac", 0, 0, {}}}, 2688, 1856);
    gs().fogq = 2;
    h.room("foggy");
    constexpr int minute = 30 * 60;
    int most_early = 0, most_late = 0;
    // The slowest cloud, 0.7 pixels a step from x = -600, needs about 4700 steps to bring its x to
    // the right edge at 2688. The first 9000 steps can therefore already show the level, and the
    // later peak is held against it.
    for (int k = 0; k < 10 * minute; ++k) {
        h.step(1);
        (k < 5 * minute ? most_early : most_late) =
            std::max(k < 5 * minute ? most_early : most_late, count<objmlha>());
    }
    // Without an end past the edge some 550 clouds would gather; they level off at a few dozen.
    EXPECT_LT(most_late, 130);
    EXPECT_LE(most_late, most_early + 25);
    // Guards against passing with hardly any fog, since an empty room would meet both upper
    // limits.
    EXPECT_GT(most_early, 20);
}

}  // namespace
}  // namespace cinder
