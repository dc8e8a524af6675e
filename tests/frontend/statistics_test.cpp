// The play clock, the two statistics screens, and the round close of the end-of-round rooms.
#include <gtest/gtest.h>

#include "build_settings.hpp"
#include "frontend/objcasovac.hpp"
#include "frontend/statspanel.hpp"
#include "game/gamestate.hpp"
#include "platform/adverts.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/world.hpp"
#include "tests/frontend/http_peers.hpp"

using namespace cinder;
using namespace cinder::testing_peers;

// A unit is left out while it and the units above it are zero; once a larger one shows, the
// smaller ones are written even at zero, so 2 h 0 m 17 s gives "2h 0m 17s" and one minute gives
// "1m 0s".
TEST(PlayClock, TimeFormat) {
    struct Case {
        double h, m, s;
        const char* text;
    };
    const Case cases[] = {{0, 0, 0, "0s"},         {0, 0, 42, "42s"},     {0, 3, 5, "3m 5s"},
                          {2, 0, 17, "2h 0m 17s"}, {1, 0, 0, "1h 0m 0s"}, {0, 1, 0, "1m 0s"}};
    for (const Case& c : cases) EXPECT_EQ(time_text(c.h, c.m, c.s), c.text);
}

TEST(PlayClock, ThirtyStepsMakeASecondAndEachUnitCarriesOnceAStep) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // The player is placed because the round clock, the fields starting with last, stands still
    // without one.
    h.add_room("clock", {{"objcasovac", 0, 0, {}}, {"objplayer", 640, 400, {}}});
    h.room("clock");
    GameState& g = gs();
    // 59 s and 29 counted steps become 1m 0s one step later, for both clocks.
    g.s = g.lasts = 59;
    g.m = g.lastm = 0;
    // The 30th step turns 29 into a full second: s goes from 59 to 60 and carries into m within
    // that same step.
    g.sekunda = g.lastsekunda = 29;
    h.step(1);
    EXPECT_EQ(g.m, 1);
    EXPECT_EQ(g.s, 0);
    EXPECT_EQ(g.lastm, 1);
    EXPECT_EQ(g.lasts, 0);
    // Values over 60 from the file are brought down by one carry of 60 a step.
    g.s = 130;
    g.m = 125;
    // Starting from 0 keeps a counted second out of the next two steps. First step: s 130 to 70, m
    // 125 + 1 - 60 = 66, h 1. Second step: s 70 to 10, m 66 + 1 - 60 = 7, h 2.
    g.sekunda = 0;
    h.step(1);
    EXPECT_EQ(g.s, 70);
    EXPECT_EQ(g.m, 66);
    EXPECT_EQ(g.h, 1);
    h.step(1);
    EXPECT_EQ(g.s, 10);
    EXPECT_EQ(g.m, 7);
    EXPECT_EQ(g.h, 2);
    // Paused, both go on.
    g.heawen = 1;
    // Thirty steps cross a second's end exactly once from any count, so sekunda needs no reset
    // here.
    const double s = g.s, lasts = g.lasts;
    h.step(30);
    EXPECT_EQ(g.s, s + 1);
    EXPECT_EQ(g.lasts, lasts + 1);
}

// Every room the player plays in keeps the clock, the tutorial's too: its play time counts for both clocks.
TEST(PlayClock, EveryPlayRoomCountsItsPlayTime) {
    for (const char* room : {"storyroom1", "wildroom1", "room1", "dung1"}) {
        SCOPED_TRACE(room);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(room);
        // The counters live in the shared game state, so a second clock in the room could count
        // the same step again.
        EXPECT_EQ(count_by_name("objcasovac"), 1);
        GameState& g = gs();
        // Reading both clocks after the room opens makes the check independent of the values they
        // start from.
        const double s = g.s, lasts = g.lasts;
        h.step(60);
        EXPECT_EQ(g.s, s + 2);
        EXPECT_EQ(g.lasts, lasts + 2);
    }
}

TEST(PlayClock, TheRoundTimeStandsStillWithoutAPlayerAndOnlyTheStatisticsScreenTicks) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("noplayer", {{"objcasovac", 0, 0, {}}});
    h.room("noplayer");
    // Reading the sound log also empties it, so the later counts cover just the steps in between.
    h.sounds();
    h.step(90);
    // Ninety steps are three seconds for the lifetime clock, while the round clock stays at 0.
    EXPECT_EQ(gs().s, 3);
    EXPECT_EQ(gs().lasts, 0);
    EXPECT_EQ(times_played(h.sounds(), "so_timertick"), 0);
    h.room("statisticsroom");
    EXPECT_EQ(first<objcasovac>()->tikej, 0);  // a new clock starts silent, its second dropped
    EXPECT_EQ(gs().sekunda, 0);
    h.sounds();
    h.step(60);
    EXPECT_EQ(times_played(h.sounds(), "so_timertick"), 2);
    // With sounds off the clock's tick must not reach the log, though another full second passes.
    gs().sounds = 0;
    h.step(30);
    EXPECT_EQ(times_played(h.sounds(), "so_timertick"), 0);
}

TEST(StatisticsScreens, NegativeBarricadeCountsAreRepairedBeforeTheFirstDrawing) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.barricades = -2;
    g.barricadesdestroyed = -1;
    h.room("statisticsroom");
    h.step(1);
    EXPECT_EQ(g.barricades, 0);
    EXPECT_EQ(g.barricadesdestroyed, 0);
    // The game state outlives the change of room, so the second screen is tested on the same
    // globals; each screen repairs its own pair of counts.
    g.lastbarricades = -1;
    g.lastbarricadesdestroyed = -3;
    g.barricades = -5;  // the end-of-round screen leaves the lifetime counts alone
    h.room("gamefinishedroom");
    h.step(1);
    EXPECT_EQ(g.lastbarricades, 0);
    EXPECT_EQ(g.lastbarricadesdestroyed, 0);
    EXPECT_EQ(g.barricades, -5);
}

TEST(StatisticsScreens, OpeningPlaysTheShopSound) {
    for (const char* room : {"statisticsroom", "gamefinishedroom3"}) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(room);
        // The log is read without a single step, so the sound has to come from opening the room
        // itself.
        EXPECT_EQ(times_played(h.sounds(), "so_shopopen"), 1) << room;
    }
}

TEST(RoundClose, ContinueSavesSendsOneScoreShowsOneAdvertAndReturnsToTheCamp) {
    RealBoard board;
    FakeBoard peer(
        [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
    // The same round is played against two servers: the first shows that the score is accepted and
    // listed, the second keeps the raw request for inspection.
    for (const std::string& url : {board.url(), peer.url()}) {
        Harness h(against(url));
        ASSERT_TRUE(h.ok()) << h.error();
        GameState& g = gs();
        g.name = "Hero7";
        // The two kill counts differ so that a mix-up shows: the lifetime 88 belongs in the save,
        // the round's 41 on the board.
        g.totalkills = 88;
        g.lasttotalkills = 41;
        g.ZoneId = "vz123";
        // Cleared in each pass, since the check below wants exactly one call.
        adverts().calls.clear();
        h.room("gamefinishedroom4");
        // The profile is saved when the room opens.
        const IniFile saved = IniFile::load(h.save_dir() / "Save.sav");
        ASSERT_TRUE(saved.exists());
        // The fallback -1 tells a missing key from a saved count.
        EXPECT_EQ(saved.read_real("Save1", "totalkills", -1), 88);
        h.step(1);
        h.sounds();
        // Moving, pressing and releasing each get their own step, so the button meets them as
        // separate states, in order.
        h.pointer_move(640, 673);
        h.step(1);
        h.pointer_press(640, 673);
        h.step(1);
        h.pointer_release(640, 673);
        h.step(1);
        EXPECT_EQ(h.world().room(), "gamemenu");
        EXPECT_EQ(adverts().calls, (std::vector<std::string>{"show_video vz123"}));
        // The score arrives, and once only.
        ASSERT_TRUE(step_until(h, [&] { return board.scores().size() + peer.seen().size() > 0; }));
        // Stepping on for a while gives a repeated send time to show up.
        step_for(h, 300ms);
        if (url == board.url()) {
            EXPECT_EQ(board.scores().best(10), "1-" + std::string("SGVybzc=") + "-41|");
        } else {
            const std::vector<Seen> seen = peer.seen();
            // Stops the test before seen[0] is read from an empty list.
            ASSERT_EQ(seen.size(), 1u);
            // The body is form-encoded, which is why the = that ends the encoded name travels as
            // %3D.
            EXPECT_EQ(seen[0].path, "/Cinderholt/addscore.php");
            EXPECT_EQ(seen[0].body,
                      "name=SGVybzc%3D&score=41&hash=" + std::string(settings::leaderboard_token));
        }
    }
}
