// Roads through the camp's sub-screens: the pet and tower menus, the fortress editor and the wave game that
// builds its layout, the statistics and leaderboard screens, and a round's score on its way to the server and
// back onto the leaderboard. Each starts the real game at its first room and goes on only by input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "defences/objtower.hpp"
#include "frontend/obj_highscore.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/input.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "roads.hpp"
#include "tests/frontend/http_peers.hpp"

namespace cinder {
namespace {

using namespace roads;
using namespace testing_peers;
using namespace std::chrono_literals;

// A later launch: the new game's save with these keys changed, written before the game starts.
void prepare_save(Harness& h, const std::map<std::string, std::string>& keys) {
    std::ifstream in(fs::path(CINDER_FIXTURE_DIR) / "saves" / "new_game.sav");
    std::ofstream out(h.save_dir() / "Save.sav", std::ios::binary);
    std::map<std::string, std::string> left = keys;
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        const auto k = eq == std::string::npos ? left.end() : left.find(line.substr(0, eq));
        if (k == left.end()) {
            out << line << '\n';
            continue;
        }
        out << k->first << '=' << k->second << '\n';
        left.erase(k);
    }
    for (const auto& [k, v] : left) out << k << '=' << v << '\n';
}

// The launch up to the camp, the loading room passed at once.
void launch_to_camp(Harness& h) {
    h.start();
    std::vector<std::string> passed;
    ASSERT_TRUE(reach(h, "gamemenu", &passed));
    EXPECT_EQ(passed, (std::vector<std::string>{"gamemenu"}));
    h.step(2);
}

// "Back" to the camp, with its click, and the camp's entry save written.
void back_to_camp(Harness& h) {
    h.sounds();
    tap(h, "objbackbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1) << "Back in " << h.world().room();
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
}

// Presses the pointer on `from`, carries it held to `to` and lets go there, a step between each.
void drag(Harness& h, Vec2 from, Vec2 to) {
    h.pointer_move(from.x, from.y);
    h.step(1);
    h.pointer_press(from.x, from.y);
    h.step(1);
    h.pointer_move(to.x, to.y);
    h.step(1);
    h.pointer_release(to.x, to.y);
    h.step(1);
}

Vec2 middle_of(const char* type) {
    const Instance* i = first_by_name(type);
    if (!i) return {-1, -1};
    const Box b = i->bbox();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

TEST(Roads, PetsAndTowersFromTheCampFeedAndUpgradeAndTheCampSavesThem) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    prepare_save(h, {{"name", "Ann"}, {"level", "20"}, {"penize", "100"}});  // gold and level from play
    launch_to_camp(h);
    // Level 20 unlocks both pets on the camp; with none chosen there is no pet figure.
    EXPECT_EQ(gs().pet1have, 1);
    EXPECT_EQ(gs().pet2have, 1);
    EXPECT_EQ(count_by_name("objinmenupet"), 0);

    tap(h, "objgopetbutton");
    ASSERT_EQ(h.world().room(), "petmenu");
    h.sounds();
    tap(h, "objbearicon");
    EXPECT_EQ(gs().pet, 1);
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1);
    // Five meals of 2 gold fill the level-1 bear's bar; the level lands 18 steps after the last one.
    for (int meal = 1; meal <= 5; ++meal) tap(h, "objfeedbutton");
    EXPECT_EQ(gs().penize, 90);
    EXPECT_EQ(gs().pet1exp, 500);
    EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 5);
    tap(h, "objfeedbutton");  // a full bar takes no more food
    EXPECT_EQ(gs().penize, 90);
    EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 0);
    for (int n = 0; n < 40 && gs().pet1level == 1; ++n) h.step(1);
    EXPECT_EQ(gs().pet1level, 2);
    EXPECT_EQ(gs().pet1exp, 0);
    EXPECT_EQ(times_played(h.sounds(), "so_queststarted"), 1);
    back_to_camp(h);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("penize"), 90);
        EXPECT_EQ(s.num("pet"), 1);
        EXPECT_EQ(s.num("pet1level"), 2);
        EXPECT_EQ(s.num("pet1exp"), 0);
        EXPECT_EQ(s.num("pet1have"), 1);
    }

    // The chosen bear now stands on the camp, and a tap on it opens the pet menu again.
    ASSERT_EQ(count_by_name("objinmenupet"), 1);
    tap(h, "objinmenupet");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1);
    ASSERT_EQ(h.world().room(), "petmenu");
    back_to_camp(h);

    tap(h, "objarmorybutton");
    ASSERT_EQ(h.world().room(), "towersmenu");
    EXPECT_EQ(gs().tower1have, 1);  // opening the screen grants both kinds at level 20
    EXPECT_EQ(gs().tower2have, 1);
    h.sounds();
    tap(h, "objtower2button");
    EXPECT_EQ(gs().tower, 2);
    h.sounds();
    tap(h, "objupgradebutton");  // 5 gold at level 1
    EXPECT_EQ(gs().tower2level, 2);
    EXPECT_EQ(gs().penize, 85);
    {
        const std::vector<std::string> played = h.sounds();
        EXPECT_EQ(times_played(played, "so_queststarted"), 1);
        EXPECT_EQ(times_played(played, "so_receivegold"), 1);
    }
    tap(h, "objupgradebutton");  // too soon after the last upgrade
    EXPECT_EQ(gs().tower2level, 2);
    EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 0);
    h.step(26);
    tap(h, "objupgradebutton");  // 10 gold at level 2
    EXPECT_EQ(gs().tower2level, 3);
    EXPECT_EQ(gs().penize, 75);
    EXPECT_EQ(times_played(h.sounds(), "so_receivegold"), 1);
    back_to_camp(h);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("penize"), 75);
        EXPECT_EQ(s.num("tower"), 2);
        EXPECT_EQ(s.num("tower2level"), 3);
        EXPECT_EQ(s.num("tower1level"), 1);
        EXPECT_EQ(s.num("tower1have"), 1);
        EXPECT_EQ(s.num("tower2have"), 1);
        EXPECT_EQ(s.num("pet1level"), 2);
    }
    ASSERT_NE(first_by_name("objinmenutower"), nullptr);
    EXPECT_EQ(first_by_name("objinmenutower")->sprite_name(), "sprtower2");

    // The bosses screen and back: one dungeon is open at level 20.
    tap(h, "objcapebutton");
    ASSERT_EQ(h.world().room(), "capemenu");
    EXPECT_EQ(count_by_name("objdung1button"), 1);
    EXPECT_EQ(count_by_name("objdung2button"), 0);
    back_to_camp(h);
    EXPECT_EQ(saved(h).num("penize"), 75);
}

// The editor's pieces around its figure, from the figure: barricades west, north, east and south of it,
// two towers above it.
struct Piece {
    const char* button;
    double dx, dy;
};
constexpr Piece barricades[] = {{"objfortressbarricade1", -170, 0},
                                {"objfortressbarricade2", 0, -170},
                                {"objfortressbarricade3", 170, 0},
                                {"objfortressbarricade4", 0, 170}};
constexpr Piece towers[] = {{"objfortresstower1", -70, -40}, {"objfortresstower2", 70, -40}};
// The barricade each slot's facing builds: west, north, east and south.
constexpr const char* built_barricades[] = {"objbarikada180", "objbarikada90", "objbarikada0",
                                            "objbarikada270"};

TEST(Roads, TheFortressEditorsLayoutIsSavedAndTheNextWaveGameBuildsIt) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // Level 20 opens tower slots 1 and 2 and barricade slots 1 to 5; the scout tower is chosen.
    prepare_save(h, {{"name", "Ann"}, {"level", "20"}, {"tower", "1"}, {"tower1have", "1"}});
    launch_to_camp(h);
    tap(h, "objgunsmithbutton");
    ASSERT_EQ(h.world().room(), "fortressmenu");
    EXPECT_EQ(count_by_name("objunknownbutton"), 5);  // tower slots 3, 4 and barricade slots 6 to 8
    const Instance* figure = first_by_name("objfortressplayer");
    ASSERT_NE(figure, nullptr);
    const double fx = figure->x, fy = figure->y;

    h.sounds();
    for (const Piece& p : barricades) drag(h, middle_of(p.button), {fx + p.dx, fy + p.dy});
    for (const Piece& p : towers) drag(h, middle_of(p.button), {fx + p.dx, fy + p.dy});
    {
        const std::vector<std::string> played = h.sounds();
        EXPECT_EQ(times_played(played, "so_buildsound"), 6);
        EXPECT_EQ(times_played(played, "so_cratedeath"), 0);
    }
    // A fifth barricade placed south-east, then taken away again by a secondary press (a double tap) on it.
    drag(h, middle_of("objfortressbarricade5"), {fx + 150, fy + 150});
    ASSERT_EQ(gs().barricade5used, 1);
    h.pointer_secondary(fx + 150, fy + 150);
    h.step(1);
    EXPECT_EQ(gs().barricade5used, 0);
    EXPECT_EQ(count_by_name("objbarricade5option"), 0);
    EXPECT_EQ(times_played(h.sounds(), "so_cratedeath"), 1);
    // A drop on the figure is refused: the piece goes on following the pointer, and a secondary press ends
    // it.
    drag(h, middle_of("objfortressbarricade5"), {fx, fy});
    EXPECT_EQ(gs().barricade5used, 0);
    EXPECT_EQ(times_played(h.sounds(), "so_buildsound"), 0);
    h.pointer_secondary(fx, fy);
    h.step(1);
    EXPECT_EQ(count_by_name("objbarricade5option"), 0);

    back_to_camp(h);
    {
        const Saved s = saved(h);
        const char* slots[] = {"barricade1", "barricade2", "barricade3", "barricade4"};
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(slots[n]);
            const std::string k = slots[n];
            EXPECT_EQ(s.num((k + "used").c_str()), 1);
            EXPECT_EQ(s.num((k + "x").c_str()), -barricades[n].dx);
            EXPECT_EQ(s.num((k + "y").c_str()), -barricades[n].dy);
            EXPECT_EQ(s.num((k + "smer").c_str()), n);
        }
        EXPECT_EQ(s.num("barricade5used"), 0);
        EXPECT_EQ(s.num("tower1used"), 1);
        EXPECT_EQ(s.num("tower1x"), 70);
        EXPECT_EQ(s.num("tower1y"), 40);
        EXPECT_EQ(s.num("tower2used"), 1);
        EXPECT_EQ(s.num("tower2x"), -70);
        EXPECT_EQ(s.num("tower3used"), 0);
    }

    // Leaving the editor and coming back shows the stored pieces where they were put.
    tap(h, "objgunsmithbutton");
    ASSERT_EQ(h.world().room(), "fortressmenu");
    h.step(1);
    const Instance* west = first_by_name("objbarricade1option");
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->x, fx - 170);
    EXPECT_EQ(west->y, fy);
    EXPECT_EQ(count_by_name("objtower2option"), 1);
    back_to_camp(h);

    tap(h, "objgogamebutton");
    ASSERT_EQ(h.world().room(), "room2");  // "redwaste", the new game's map
    const objplayer* player = first<objplayer>();
    ASSERT_NE(player, nullptr);
    const double px = player->x, py = player->y;
    h.step(1);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(built_barricades[n]);
        ASSERT_EQ(count_by_name(built_barricades[n]), 1);
        const Instance* b = first_by_name(built_barricades[n]);
        EXPECT_EQ(b->x, px + barricades[n].dx);
        EXPECT_EQ(b->y, py + barricades[n].dy);
    }
    std::vector<std::pair<double, double>> tower_places;
    each<objtower>([&](objtower& t) { tower_places.emplace_back(t.x, t.y); });
    ASSERT_EQ(tower_places.size(), 2u);
    EXPECT_EQ(tower_places[0], std::make_pair(px - 70, py - 40));
    EXPECT_EQ(tower_places[1], std::make_pair(px + 70, py - 40));
    EXPECT_EQ(gs().lastbarricades, 4);
}

TEST(Roads, StatisticsAndLeaderboardFromTheCampAndBack) {
    HarnessOptions o = logic_only();
    o.leaderboard_url = "http://127.0.0.1:9";  // nothing listens there
    Harness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    // Figures from earlier play, one of them damaged below 0.
    prepare_save(h, {{"name", "Ann"}, {"totalkills", "42"}, {"barricades", "-2"}, {"s", "10"}});
    launch_to_camp(h);
    h.sounds();
    tap(h, "objstatsbutton");
    ASSERT_EQ(h.world().room(), "statisticsroom");
    h.step(1);
    EXPECT_EQ(times_played(h.sounds(), "so_shopopen"), 1);
    EXPECT_EQ(gs().barricades, 0);  // shown as 0 from the first frame
    EXPECT_EQ(gs().totalkills, 42);
    h.step(65);  // the clock ticks audibly at each second on this screen
    const int ticks = times_played(h.sounds(), "so_timertick");
    EXPECT_EQ(ticks, 2);
    back_to_camp(h);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("barricades"), 0);
        EXPECT_EQ(s.num("totalkills"), 42);
        EXPECT_EQ(s.num("s"), 10 + ticks);
    }

    tap(h, "objleaderboardsbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_EQ(h.world().room(), "leaderboardsroom");
    const obj_highscore* board = first<obj_highscore>();
    ASSERT_NE(board, nullptr);
    const double first_request = board->texthandle;
    step_for(h, 300ms);
    h.step(65);
    EXPECT_FALSE(board->ready);  // with no server the table stays empty and the screen asks again
    EXPECT_GE(board->texthandle, first_request + 2);
    back_to_camp(h);

    // Holding Space on the camp opens the leaderboard with no button touched.
    h.key_down(key::space);
    h.step(1);
    h.key_up(key::space);
    ASSERT_TRUE(reach(h, "leaderboardsroom"));
    back_to_camp(h);
    EXPECT_EQ(saved(h).num("s"), gs().s);
}

TEST(Roads, ARoundsScoreReachesTheServerOnceAndTheLeaderboardShowsThePlayersRow) {
    RealBoard server;
    server.scores().add("Bob", 30);
    server.scores().add("Cy", 5);
    HarnessOptions o = logic_only();
    o.leaderboard_url = server.url();
    Harness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    prepare_save(h, {{"name", "Ann"}});
    launch_to_camp(h);
    tap(h, "objgogamebutton");
    ASSERT_EQ(h.world().room(), "room2");
    h.step(60);
    objplayer* player = first<objplayer>();
    ASSERT_NE(player, nullptr);
    // Twelve kills and then no hit points left stand for a round fought to its end.
    gs().lasttotalkills = 12;
    player->zivot = 0;
    ASSERT_TRUE(reach(h, "gamefinishedroom2"));
    h.step(2);
    EXPECT_EQ(server.scores().size(), 2);  // nothing goes out before "Continue"
    h.sounds();
    tap(h, "objgamestatsfinishedbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_TRUE(reach(h, "gamemenu"));
    ASSERT_TRUE(step_until(h, [&] { return server.scores().size() == 3; }));
    step_for(h, 300ms);
    EXPECT_EQ(server.scores().size(), 3);  // exactly once
    EXPECT_EQ(saved(h).num("totaldeaths"), 1);

    tap(h, "objleaderboardsbutton");
    ASSERT_EQ(h.world().room(), "leaderboardsroom");
    ASSERT_TRUE(step_until(h, [] { return first<obj_highscore>()->ready; }));
    const std::vector<LeaderboardRow>& rows = first<obj_highscore>()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Bob");
    EXPECT_FALSE(rows[0].own);
    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_EQ(rows[1].score, "12");
    EXPECT_TRUE(rows[1].own);
    EXPECT_EQ(rows[2].name, "Cy");
    EXPECT_FALSE(rows[2].own);
    back_to_camp(h);
    EXPECT_EQ(server.scores().size(), 3);
}

}  // namespace
}  // namespace cinder
