// The wave director and spawners: release timing, the shared quota, the quotas of waves 1 to 10, the break
// that waits for the last zombie and holds while paused, and a room that forgets its director.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/objwavescontrol.hpp"
#include "enemies/objzombie.hpp"
#include "enemies/objzombiespawner.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// A blank room with a director and n spawners, created in that order, the game running.
void wave_room(Harness& h, int spawners) {
    h.blank_room("waves");
    gs().heawen = 0;
    gs().sounds = 1;
    instance_create<objwavescontrol>(0, 0);
    for (int k = 0; k < spawners; ++k) instance_create<objzombiespawner>(200 + 300 * k, 300);
}

// The steps (counted from 1) in which the zombie count rose, over n steps.
std::vector<int> release_steps(Harness& h, int n) {
    std::vector<int> at;
    int before = count<objzombie>();
    for (int s = 1; s <= n; ++s) {
        h.step();
        for (int now = count<objzombie>(); before < now; ++before) at.push_back(s);
    }
    return at;
}

TEST(Waves, OneSpawnerReleasesWaveOneAtSteps32_63_94) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, 1);
    EXPECT_EQ(release_steps(h, 200), (std::vector<int>{32, 63, 94}));
    EXPECT_EQ(gs().enemiesspawned, 3);
    EXPECT_EQ(gs().vlna, 1) << "no break while its zombies live";
}

TEST(Waves, SeveralSpawnersShareTheQuota) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        int spawners;
        std::vector<int> at;
    };
    for (const Case& c : {Case{2, {32, 32, 63}}, Case{3, {32, 32, 32}}, Case{5, {32, 32, 32}}}) {
        SCOPED_TRACE(c.spawners);
        wave_room(h, c.spawners);
        EXPECT_EQ(release_steps(h, 150), c.at);
        EXPECT_EQ(gs().enemiesspawned, 3);
    }
}

TEST(Waves, QuotaGrowsByTwoThenByThreeFromWaveSix) {
    const double quota[] = {3, 5, 7, 9, 11, 14, 17, 20, 23, 26};
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(wave_quota(v), quota[v - 1]) << "wave " << v;

    // Driven: each cleared wave takes its 300-step break, then the next quota and the next-wave sound.
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, 0);
    h.step();
    EXPECT_EQ(gs().lastwavessurvived, 1) << "from the first step";
    for (int v = 1; v <= 10; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(gs().vlna, v);
        EXPECT_EQ(gs().vlnaenemies, quota[v - 1]);
        gs().enemiesspawned = gs().vlnaenemies;
        h.sounds();
        h.step(299);
        EXPECT_EQ(gs().vlna, v);
        h.step();
        EXPECT_EQ(gs().vlna, v + 1);
        EXPECT_EQ(gs().enemiesspawned, 0);
        const auto played = h.sounds();
        EXPECT_NE(std::find(played.begin(), played.end(), "so_nextwave"), played.end());
    }
    h.step();
    EXPECT_EQ(gs().lastwavessurvived, 11);
}

TEST(Waves, BreakWaitsForTheLastZombieAndHoldsWhilePaused) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, 0);
    gs().enemiesspawned = 3;
    objzombie* last = instance_create<objzombie>(600, 400);
    h.step(500);
    EXPECT_EQ(first<objwavescontrol>()->pauza, 300);
    last->destroy_self();
    h.step(150);
    EXPECT_EQ(first<objwavescontrol>()->pauza, 150);
    gs().heawen = 1;
    h.step(100);
    EXPECT_EQ(first<objwavescontrol>()->pauza, 150);
    gs().heawen = 0;
    h.step(149);
    EXPECT_EQ(gs().vlna, 1);
    h.step();
    EXPECT_EQ(gs().vlna, 2);
}

TEST(Waves, PauseHoldsTheSpawnersAndTheNextWaveOpensAtOnce) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    wave_room(h, 1);
    gs().heawen = 1;
    h.step(60);
    EXPECT_EQ(count<objzombie>(), 0);
    EXPECT_EQ(first<objzombiespawner>()->plus, 0);
    gs().heawen = 0;
    EXPECT_EQ(release_steps(h, 40), (std::vector<int>{32}));
    // The spawner counts on through a break, so the next wave's first zombie comes in the very step it opens.
    destroy_all<objzombie>();
    gs().enemiesspawned = gs().vlnaenemies;
    h.step(299);
    EXPECT_EQ(count<objzombie>(), 0);
    h.step();
    EXPECT_EQ(gs().vlna, 2);
    EXPECT_EQ(count<objzombie>(), 1);
}

TEST(Waves, SpawnersWithoutADirectorLogOneLineAndReleaseNothing) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("nodirector");
    gs().heawen = 0;
    log_capture(true);
    log_take();
    instance_create<objzombiespawner>(200, 200);
    instance_create<objzombiespawner>(600, 200);
    h.step(200);
    const auto lines = log_take();
    log_capture(false);
    EXPECT_EQ(count<objzombie>(), 0);
    const auto told = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("objwavescontrol") != std::string::npos;
    });
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace cinder
