// The leaderboard's requests and reply parser, and its screen against the real server and a chosen peer.
#include "frontend/leaderboard.hpp"

#include <gtest/gtest.h>

#include <atomic>

#include "build_settings.hpp"
#include "frontend/obj_highscore.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"
#include "tests/frontend/http_peers.hpp"

using namespace cinder;
using namespace cinder::testing_peers;
using namespace std::string_literals;

namespace {

// The same setting is given to RealBoard's server, so the bodies expected here carry the token
// that server is built with.
const std::string token = settings::leaderboard_token;

// Looks the screen object up anew on each call and dereferences it unchecked, so call it only once
// the leaderboard room has been entered.
obj_highscore& screen() { return *first<obj_highscore>(); }

// Ten records of the server's own form, the third one the player's.
std::string ten_records(const std::string& own) {
    std::string body;
    // Scores fall from 99 to 90; with own "x", record 3 reads 3-eA==-97|.
    for (int i = 1; i <= 10; ++i)
        body += std::to_string(i) + "-" + base64_encode(i == 3 ? own : "p" + std::to_string(i)) + "-" +
                std::to_string(100 - i) + "|";
    return body;
}

}  // namespace

// The name is Base64-encoded first and the result is then percent-encoded for the form: "ab" gives
// YWI=, sent as YWI%3D, and "a>?" gives YT4/, sent as YT4%2F. The score goes out as a whole number
// held between 0 and 1000000000000000, with NaN sent as 0.
TEST(LeaderboardRequests, BodiesAreByteExact) {
    struct Case {
        std::string name;
        double score;
        std::string body;
    };
    const Case cases[] = {
        {"player", 12, "name=cGxheWVy&score=12&hash=" + token},
        {"ab", 0, "name=YWI%3D&score=0&hash=" + token},
        {"a>?", 7, "name=YT4%2F&score=7&hash=" + token},
        {"", 3, "name=&score=3&hash=" + token},
        {"a#b+c/d=e", 1e6, "name=YSNiK2MvZD1l&score=1000000&hash=" + token},
        {"\xc3\xa9t\xc3\xa9", 5.9, "name=w6l0w6k%3D&score=5&hash=" + token},  // a fraction is dropped
        {"x", -4, "name=eA%3D%3D&score=0&hash=" + token},                     // never negative
        {"x", std::nan(""), "name=eA%3D%3D&score=0&hash=" + token},
        {"x", 1e300, "name=eA%3D%3D&score=1000000000000000&hash=" + token},  // whole, no exponent
    };
    for (const Case& c : cases) EXPECT_EQ(score_request_body(c.name, c.score, token), c.body) << c.name;
    EXPECT_EQ(list_request_body("player", 10, token), "name=cGxheWVy&no_lines=10&hash=" + token);
}

TEST(LeaderboardReply, ParsesAsTheScreenDrawsIt) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::array<std::string, 3>> rows;  // first, name, score
    };
    const std::string p = base64_encode("player"), b = base64_encode("Bob");
    // The | marks limit how many pieces are read, and empty pieces use up none of that limit: one
    // mark with two pieces gives one row, while a-..||b-.. has two marks and gives both, though b
    // has no mark after it. Fields are split at each dash, so in 1-Bob--5-x the third field is the
    // empty text between the two dashes, and 5 and x are dropped.
    const Case cases[] = {
        {"two records", "1-" + p + "-120|2-" + b + "-75|", {{"1", "player", "120"}, {"2", "Bob", "75"}}},
        {"the last lacks its end", "1-" + p + "-120|2-" + b + "-75", {{"1", "player", "120"}}},
        {"empty records are skipped", "||1-" + p + "-9||", {{"1", "player", "9"}}},
        {"a piece after an empty record",
         "a-" + p + "-1||b-" + b + "-2",
         {{"a", "player", "1"}, {"b", "Bob", "2"}}},
        {"missing fields are empty", "7|8-" + b + "|", {{"7", "", ""}, {"8", "Bob", ""}}},
        {"extra fields are ignored: a negative score shows empty", "1-" + b + "--5-x|", {{"1", "Bob", ""}}},
        {"a name that is not Base64 shows nothing", "1-not*base64-3|", {{"1", "", "3"}}},
        {"control characters become blanks",
         "1-" + base64_encode("a\nb\tc\x1b") + "-4\r|",
         {{"1", "a b c ", "4 "}}},
        {"invalid UTF-8 becomes U+FFFD",
         "\xff-" + base64_encode("o\xc3(") + "-1|",
         {{"\xEF\xBF\xBD", "o\xEF\xBF\xBD(", "1"}}},
        {"a name with #", "1-" + base64_encode("a#b") + "-2|", {{"1", "a#b", "2"}}},
        {"IOException has no record end", "IOException", {}},
        {"an empty board", "|", {}},
    };
    for (const Case& c : cases) {
        const std::vector<LeaderboardRow> rows = parse_reply(c.body, "player");
        // Stops the test on a wrong row count, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, c.rows[i][0]) << c.what;
            EXPECT_EQ(rows[i].name, c.rows[i][1]) << c.what;
            EXPECT_EQ(rows[i].score, c.rows[i][2]) << c.what;
            EXPECT_EQ(rows[i].own, c.rows[i][1] == "player") << c.what;
        }
    }
    // At most the screen's ten rows, whatever the body holds.
    std::string many;
    // 5000 complete records must still come back as ten rows.
    for (int i = 0; i < 5000; ++i) many += "1-" + b + "-1|";
    EXPECT_EQ(parse_reply(many, "").size(), 10u);
    // The own name is matched exactly, letter case counting.
    EXPECT_FALSE(parse_reply("1-" + base64_encode("Player") + "-1|", "player")[0].own);
}

TEST(LeaderboardReply, WideFieldsMoveTheColumns) {
    // Names start 10 px after the widest first field (at least 20 px); scores end 740 px and the widest
    // name (at least 100 px) further on.
    struct Case {
        double first_w, name_w, name_x, score_right;
    };
    // With the left edge at 170, a first field 35 wide puts names at 170 + 35 + 10 = 215; a name
    // 160 wide then ends the scores at 215 + 740 + 160 = 1115. The widths 5 and 50 fall below the
    // minimums, so 20 and 100 are used: 200 and 1040.
    const Case cases[] = {{5, 50, 200, 1040}, {35, 50, 215, 1055}, {5, 160, 200, 1100}, {35, 160, 215, 1115}};
    for (const Case& c : cases) {
        const HighscoreColumns col = highscore_columns(170, c.first_w, c.name_w);
        EXPECT_EQ(col.name_x, c.name_x);
        EXPECT_EQ(col.score_right, c.score_right);
    }
}

TEST(LeaderboardScreen, TenRecordsFromTheServerFillTenRowsWithTheOwnRowYellow) {
    RealBoard board;
    // Twelve scores from 10 to 120 go in, so the two lowest must be cut from the ten rows. Hero
    // gets 50.
    for (int i = 1; i <= 12; ++i) board.scores().add(i == 5 ? "Hero" : "p" + std::to_string(i), i * 10);
    Harness h(against(board.url(), true));
    ASSERT_TRUE(h.ok()) << h.error();
    // This name decides which row is marked as the player's own; the list request itself carries
    // "player" whatever stands here.
    gs().name = "Hero";
    h.room("leaderboardsroom");
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    const std::vector<LeaderboardRow>& rows = screen().rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].name, "p12");
    EXPECT_EQ(rows[0].score, "120");
    EXPECT_EQ(rows[7].name, "Hero");  // 50 is the eighth best
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].own, i == 7);

    // The own row's name is drawn in yellow, another row's in white.
    h.world().draw();
    Pixels px;
    canvas().read_pixels(px);
    // Counts exact colour matches in the part of the window where a row's name is drawn, ignoring
    // the top byte of each pixel. Blended edge pixels match neither colour.
    const auto count = [&](int row, uint32_t rgb) {
        int n = 0;
        const int y0 = 115 + 50 * (row - 1);
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = 190; x < 400; ++x) n += (px.at(x, y) & 0xFFFFFF) == rgb;
        return n;
    };
    EXPECT_GT(count(8, 0xFFFF00), 20);
    EXPECT_EQ(count(8, 0xFFFFFF), 0);
    EXPECT_GT(count(7, 0xFFFFFF), 20);
    EXPECT_EQ(count(7, 0xFFFF00), 0);
}

TEST(LeaderboardScreen, ANameWithSignsRoundTripsThroughTheServer) {
    RealBoard board;
    Harness h(against(board.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    const std::string name = "a#b+c/d=e";
    send_score(name, 33);
    // The score is sent in the background. Entering the room before the server has stored it could
    // fetch an empty board, which also counts as ready, and the row check would then fail.
    ASSERT_TRUE(step_until(h, [&] { return board.scores().size() == 1; }));
    h.room("leaderboardsroom");
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    ASSERT_EQ(screen().rows().size(), 1u);
    EXPECT_EQ(screen().rows()[0].name, name);
    EXPECT_EQ(screen().rows()[0].score, "33");
}

TEST(LeaderboardScreen, AnEmptyBoardIsReadyWithNoRows) {
    RealBoard board;
    Harness h(against(board.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("leaderboardsroom");
    // A ready screen means that a usable reply came, not that it held rows.
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    EXPECT_TRUE(screen().rows().empty());
}

TEST(LeaderboardScreen, TheListRequestAlwaysAsksForTenRowsOfPlayer) {
    // This reply has no record end and so is not usable, which keeps the screen asking and lets
    // the test compare the first request with its retries.
    FakeBoard peer([](const httplib::Request&, httplib::Response& res) {
        res.set_content("IOException", "text/plain");
    });
    Harness h(against(peer.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    gs().name = "Zed";
    h.room("leaderboardsroom");
    // The request's name does not follow the profile: it stays "player" although the profile says
    // Zed.
    EXPECT_EQ(screen().player_name, "player");
    ASSERT_TRUE(step_until(h, [&] { return peer.seen().size() >= 3; }));
    for (const Seen& s : peer.seen()) {
        EXPECT_EQ(s.path, "/Cinderholt/display.php");
        EXPECT_EQ(s.content_type, "application/x-www-form-urlencoded");
        EXPECT_EQ(s.body, "name=cGxheWVy&no_lines=10&hash=" + token);
    }
}

TEST(LeaderboardScreen, FailuresLeaveTheTableEmptyAndAskAgainEachSecond) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // Several of these bodies would be accepted if their text alone counted: the 500 carries ten
    // good records, and a long run of | reads as an empty board, which would make the screen
    // ready. The status and the size must therefore be what refuses them.
    const Case cases[] = {
        {"IOException", 200, "IOException"},
        {"an empty body", 200, ""},
        {"a 500 with rows", 500, ten_records("x")},
        {"a 404 page", 404, "<html>1-cGxheWVy-1|</html>"},
        {"a body over 64 KiB", 200, std::string(10 * 1024 * 1024, '|')},
    };
    for (const Case& c : cases) {
        // Each case gets its own peer and harness, so the request count starts from zero.
        FakeBoard peer([&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        Harness h(against(peer.url()));
        ASSERT_TRUE(h.ok()) << h.error();
        h.room("leaderboardsroom");
        // Three requests mean two retries, each 30 steps after the one before.
        const uint64_t start = h.world().step_count();
        ASSERT_TRUE(step_until(h, [&] { return peer.seen().size() >= 3; })) << c.what;
        // Two retries at 30 steps each make 60; more steps may pass because a request needs time
        // to reach the peer.
        EXPECT_GE(h.world().step_count() - start, 60u) << c.what;
        // The third request has been recorded, but its answer may still be on the way. These steps
        // let it arrive before the table is checked.
        step_for(h, 200ms);
        EXPECT_FALSE(screen().ready) << c.what;
        EXPECT_TRUE(screen().text2.empty()) << c.what;
        EXPECT_TRUE(screen().rows().empty()) << c.what;
    }
}

TEST(LeaderboardScreen, AGarbageBodyDrawsSafeRowsAndCrashesNothing) {
    // The s suffix keeps the leading zero byte, at which a plain C string would end.
    const std::string garbage = "\x00\xff-\x1b[2J-\n|"s + std::string(300, '-') + "|||-|\xc3|";
    FakeBoard peer(
        [&](const httplib::Request&, httplib::Response& res) { res.set_content(garbage, "text/plain"); });
    Harness h(against(peer.url(), true));
    ASSERT_TRUE(h.ok()) << h.error();
    log_capture(true);
    log_take();
    h.room("leaderboardsroom");
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    // Further steps after the screen is ready, so that the odd rows also go through drawing.
    h.step(2);
    // The four non-empty pieces are the escape sequence, the 300 dashes, the lone dash and the
    // broken UTF-8 byte.
    EXPECT_EQ(screen().rows().size(), 4u);
    // The body goes to the log escaped, on one line.
    bool logged = false;
    for (const std::string& line : log_take()) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // The request's token must not show up in the log either.
        EXPECT_EQ(line.find(token), std::string::npos);
        logged = logged || line.find("\\x1B[2J") != std::string::npos;
    }
    log_capture(false);
    EXPECT_TRUE(logged);
}

TEST(LeaderboardScreen, AReplyThatComesAfterTheRetriesWentOutIsStillShown) {
    // Declared before the peer so that it outlives the peer's handlers, which wait on it.
    Gate gate;
    FakeBoard peer([&](const httplib::Request&, httplib::Response& res) {
        gate.wait();
        res.set_content("1-cGxheWVy-5|", "text/plain");
    });
    Harness h(against(peer.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("leaderboardsroom");
    const double first = screen().texthandle;
    // The answers are held until a retry has gone out.
    ASSERT_TRUE(step_until(h, [&] { return peer.seen().size() >= 2; }));
    // texthandle grows with each request, so a larger value shows that the retry went out.
    EXPECT_GT(screen().texthandle, first);
    EXPECT_FALSE(screen().ready);
    gate.open();
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    // Confirms that the answers were released by the open above and not by the gate's ceiling.
    EXPECT_FALSE(gate.timed_out());
    ASSERT_EQ(screen().rows().size(), 1u);
    EXPECT_EQ(screen().rows()[0].name, "player");
    // Once ready it asks no more.
    const size_t asked = peer.seen().size();
    // 95 steps cover three retry intervals of 30. They run without pauses, so the timed steps that
    // follow give any request sent by mistake time to reach the peer before the count is compared.
    h.step(95);
    step_for(h, 300ms);
    EXPECT_EQ(peer.seen().size(), asked);
}

TEST(LeaderboardScreen, AServerThatNeverAnswersNeverFreezesTheGame) {
    Gate gate;
    FakeBoard peer([&](const httplib::Request&, httplib::Response& res) {
        gate.wait();
        res.set_content("1-cGxheWVy-5|", "text/plain");
    });
    Harness h(against(peer.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    // The requests outlast the server's hold, so a step that waited for an answer would wait until the gate
    // gave up on the test.
    engine().http().set_timeout_ms(
        std::chrono::duration_cast<std::chrono::milliseconds>(2 * Gate::ceiling).count());
    h.room("leaderboardsroom");
    // Three requests held at once, each sent 30 steps after the one before: no step waited for an answer.
    ASSERT_TRUE(step_until(h, [&] { return peer.seen().size() >= 3; }));
    EXPECT_FALSE(gate.timed_out()) << "a step waited for the server's answer";
    EXPECT_FALSE(screen().ready);
    // Opened before the peer is destroyed, because its destructor joins the server thread and the
    // held handlers would otherwise keep it waiting until the ceiling.
    gate.open();
}

TEST(LeaderboardScreen, RefreshAsksAgainAtOnceAndEmptiesTheTable) {
    RealBoard board;
    // One score gives the table a row, so finding it empty after the refresh means something.
    board.scores().add("Ann", 4);
    Harness h(against(board.url()));
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("leaderboardsroom");
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    const double before = screen().texthandle;
    // The press and the release each get their own step, so the game sees them as two separate
    // events on the refresh button.
    h.pointer_press(485, 690);
    h.step(1);
    h.pointer_release(485, 690);
    h.step(1);
    EXPECT_FALSE(screen().ready);
    EXPECT_GT(screen().texthandle, before);
    EXPECT_TRUE(screen().rows().empty());
    ASSERT_TRUE(step_until(h, [] { return screen().ready; }));
    EXPECT_EQ(screen().rows().size(), 1u);
}

TEST(LeaderboardScreen, WithNoServerTheTableStaysEmptyAndAsksEverySecond) {
    Harness h(against("http://127.0.0.1:9"));  // nothing listens there
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("leaderboardsroom");
    const double first = screen().texthandle;
    // Real time passes here so that refused connections can be reported back to the game.
    step_for(h, 400ms);
    h.step(95);
    EXPECT_FALSE(screen().ready);
    // 95 steps hold three intervals of 30, hence at least three more requests than the one made on
    // entry. A failed request must not stop the retries.
    EXPECT_GE(screen().texthandle, first + 3);
}
