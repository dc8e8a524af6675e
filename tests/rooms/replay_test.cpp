// One seed plays one game with every compiler: a fixed script through a wave game, a dungeon, the intro and a
// wild room, each stage summed up in a fingerprint of its state (every live instance's type, place and hit
// points, the player, the counters) and compared with the fingerprints recorded in the tree. Both builds run
// it, so a draw whose order the compiler chose shows as a stage that differs.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

constexpr int fire_key = 96;
constexpr double hardy = 5000;  // the player's hit points at each stage's start
const char* const recorded = CINDER_FIXTURE_DIR "/replay/fingerprints.txt";

// FNV-1a over text: the state is written out first, rounded to 1/1000 px, so the sum reads the same anywhere.
struct Sum {
    uint64_t h = 1469598103934665603ull;
    void add(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    }
    void add(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f;", v);
        add(std::string(buf));
    }
};

std::string fingerprint(Harness& h, const std::string& stage) {
    Sum sum;
    int live = 0;
    for (const Instance* i : h.world().instances()) {
        if (!i->alive()) continue;
        ++live;
        sum.add(i->type_name());
        sum.add(i->x);
        sum.add(i->y);
        Value hp;
        if (i->get_var("zivot", hp) && !hp.is_string) sum.add(hp.num);
    }
    const GameState& g = gs();
    for (double v : {g.vlna, g.enemiesspawned, g.totalkills, g.dialog}) sum.add(v);
    char line[256];
    const objplayer* p = first<objplayer>();
    std::snprintf(line, sizeof line, "%s %s live %d player %.3f %.3f hp %.3f kills %g sum %016" PRIx64,
                  stage.c_str(), h.world().room().c_str(), live, p ? p->x : 0.0, p ? p->y : 0.0,
                  p ? p->zivot : 0.0, g.totalkills, sum.h);
    return line;
}

TEST(Replay, ASeededScriptPlaysTheRecordedGame) {
    HarnessOptions o = logic_only();
    o.seed = 7;
    Harness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    std::vector<std::string> seen;

    // A wave game: the player, made hardy enough to last, fires without a pause while the first waves come.
    gs().dialog = 550;
    h.room("room1");
    first<objplayer>()->zivot = hardy;
    h.key_down(fire_key);
    h.step(900);
    h.key_up(fire_key);
    seen.push_back(fingerprint(h, "wave"));

    // A dungeon: the player is taken from sleeper to sleeper, waking each, and fires.
    gs().dialog = 100;
    h.room("dung1");
    first<objplayer>()->zivot = hardy;
    h.step(1);
    std::vector<std::pair<double, double>> sleepers;
    for (const Instance* i : h.world().instances())
        if (i->alive() && i->type_name() == "objdungeonzombie") sleepers.push_back({i->x, i->y});
    h.key_down(fire_key);
    for (auto [sx, sy] : sleepers) {
        objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        p->x = sx + 150;
        p->y = sy;
        h.step(120);
    }
    h.key_up(fire_key);
    seen.push_back(fingerprint(h, "dungeon"));

    // The intro watched to its end: Bardin's walk to the river and the ghouls he shoots.
    gs().dialog = 0;
    h.room("introscene1");
    for (int n = 0; n < 8000 && h.world().room() != "storyroom1"; ++n) h.step(1);
    EXPECT_EQ(h.world().room(), "storyroom1");
    seen.push_back(fingerprint(h, "intro"));

    // A wild room: the player walks in steps across it, waking the sleepers near his way, and fires.
    gs().dialog = 200;
    h.room("wildroom1");
    first<objplayer>()->zivot = hardy;
    h.key_down(fire_key);
    for (int k = 0; k < 12; ++k) {
        objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        p->x = 300 + k * 180;
        p->y = 760;
        h.step(60);
    }
    h.key_up(fire_key);
    seen.push_back(fingerprint(h, "wild"));

    std::ifstream in(recorded);
    ASSERT_TRUE(in) << "no " << recorded;
    std::vector<std::string> want;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') want.push_back(line);
    std::string all;
    for (const std::string& s : seen) all += s + "\n";
    ASSERT_EQ(seen.size(), want.size()) << "this run's stages:\n" << all;
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], want[k]);
}

}  // namespace
}  // namespace cinder
