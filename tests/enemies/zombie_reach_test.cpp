// A lone zombie reaches the player from wherever the rooms release or wake one: every point of every
// spawner's release square and every dormant zombie's place, in every wave, dungeon and wild room, the player
// standing at his start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

constexpr int reach_limit = 600;    // steps: the slowest start takes under 400
constexpr double reached_gap = 50;  // the zombie's attack reach

struct Start {
    double x, y;
    std::string from;
};

// Everything that could kill, hold or distract the zombie goes; what releases zombies is remembered first.
std::vector<Start> clear_room(Harness& h) {
    std::vector<Start> starts;
    for (const Instance* i : h.world().instances()) {
        if (!i->alive()) continue;
        if (i->type_name() == "objzombiespawner")
            for (int a = 0; a < 5; ++a)
                for (int b = 0; b < 5; ++b) {
                    std::ostringstream s;
                    s << "spawner (" << i->x << ", " << i->y << ") +" << 20 * a << " +" << 20 * b;
                    starts.push_back({i->x - 50 + 20 * a, i->y - 50 + 20 * b, s.str()});
                }
        if (i->type_name() == "objdungeonzombie") {
            std::ostringstream s;
            s << "dormant zombie (" << i->x << ", " << i->y << ")";
            starts.push_back({i->x, i->y, s.str()});
        }
    }
    for (const char* type : {"objzombie", "objdungeonzombie", "objzombiespawner", "objwavescontrol", "objpet",
                             "objtower", "objbarikada0", "objbarikada90", "objbarikada180", "objbarikada270",
                             "objpesak", "objakolyta", "objmina"})
        destroy_all_by_name(type);
    return starts;
}

// The steps a zombie made at (x, y) takes to come within reach of the player held at (px, py); -1 if never.
int steps_to_reach(Harness& h, double x, double y, double px, double py, double* nearest) {
    objzombie* z = instance_create<objzombie>(x, y);
    *nearest = 1e9;
    int took = -1;
    for (int n = 1; n <= reach_limit && z->alive(); ++n) {
        objplayer* p = first<objplayer>();
        p->x = px;
        p->y = py;
        p->zivot = 1e9;
        h.step();
        const double gap = gap_to<objplayer>(*z);
        *nearest = std::min(*nearest, point_distance(z->x, z->y, px, py));
        if (gap < reached_gap) {
            took = n;
            break;
        }
    }
    destroy_all<objzombie>();
    return took;
}

struct ReachRoom {
    const char* room;
    double dialog;
};
void PrintTo(const ReachRoom& r, std::ostream* out) { *out << r.room; }

class ZombieReachIn : public ::testing::TestWithParam<ReachRoom> {};

TEST_P(ZombieReachIn, FromEverySpawnPointAndSleeper) {
    const ReachRoom& c = GetParam();
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    gs().dialog = c.dialog;
    h.room(c.room);
    h.step();
    const objplayer* p = first<objplayer>();
    ASSERT_NE(p, nullptr);
    const double px = p->x, py = p->y;
    const std::vector<Start> starts = clear_room(h);
    EXPECT_FALSE(starts.empty());
    int slowest = 0;
    for (const Start& s : starts) {
        double nearest = 0;
        const int took = steps_to_reach(h, s.x, s.y, px, py, &nearest);
        slowest = std::max(slowest, took);
        EXPECT_GT(took, 0) << "from the " << s.from << ": never nearer than " << nearest << " px";
    }
    std::printf("%s: %zu starts, slowest %d steps\n", c.room, starts.size(), slowest);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ZombieReachIn,
    ::testing::Values(ReachRoom{"room1", 550}, ReachRoom{"room2", 550}, ReachRoom{"room3", 550},
                      ReachRoom{"room4", 550}, ReachRoom{"room5", 550}, ReachRoom{"dung1", 100},
                      ReachRoom{"dung2", 101}, ReachRoom{"dung3", 102}, ReachRoom{"dung4", 103},
                      ReachRoom{"wildroom1", 200}, ReachRoom{"wildroom2", 200}, ReachRoom{"wildroom3", 200},
                      ReachRoom{"wildroom4", 200}, ReachRoom{"wildroom5", 200}, ReachRoom{"wildroom6", 200},
                      ReachRoom{"wildroom7", 200}),
    [](const ::testing::TestParamInfo<ReachRoom>& i) { return std::string(i.param.room); });

// A wave game in room4 with the player unhurt and every zombie that reaches him struck down: each wave's
// last zombie comes, so the breaks come and the game goes past wave 3.
TEST(ZombieReach, WaveGameInRoom4GoesPastWaveThree) {
    for (uint64_t seed : {1, 2}) {
        SCOPED_TRACE(seed);
        HarnessOptions o = logic_only();
        o.seed = seed;
        Harness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        gs().dialog = 550;
        h.room("room4");
        int n = 0;
        for (; n < 3000 && gs().vlna < 4; ++n) {
            objplayer* p = first<objplayer>();
            ASSERT_NE(p, nullptr);
            p->zivot = 1e9;
            each<objzombie>([](objzombie& z) {
                if (gap_to<objplayer>(z) < reached_gap) z.zivot = 0;
            });
            h.step();
        }
        std::printf("seed %d: wave %g after %d steps\n", static_cast<int>(seed), gs().vlna, n);
        EXPECT_GE(gs().vlna, 4);
    }
}

}  // namespace
}  // namespace cinder
