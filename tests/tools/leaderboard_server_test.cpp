// The leaderboard server over HTTP: what it stores and ranks, what it refuses, and many clients at once; then
// the real program against hostile peers: slow and idle connections, large and doubtful bodies, floods.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "build_settings.hpp"
#include "platform/text.hpp"
#include "tests/tools/board_process.hpp"
#include "tools/leaderboard-server/board.hpp"

using namespace cinder;
using namespace cinder::board_peers;
using namespace std::chrono_literals;

namespace {

// Tests the score board at two levels. The Board fixture runs the server inside the test process
// over a store in memory, so a test can post through httplib and also look into the store itself.
// The ServerProcess tests start the real program with its limits as options, speak to it through
// raw peers whose loopback addresses stand for separate clients, and end with stop(), where 0
// means a normal exit. The two levels use different tokens: this one goes to the in-process
// server, fixture_token to the program. RateLimit is tested alone, with the time passed in.
const std::string token = settings::leaderboard_token;

// The checks of the requests, without the limits on one address, which these tests' one client would meet.
board::Limits one_client() {
    board::Limits l;
    // With the address cap as high as the cap on all connections, one address can never be stopped
    // before the whole server is full.
    l.max_per_address = l.max_connections;
    // Zero switches a submit limit off, as the RateLimit test below shows for a limit of 0.
    l.submits_per_address = l.submits_per_name = 0;
    return l;
}

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest builds a new fixture object for each test, so every test starts with an empty
        // store of its own.
        ASSERT_TRUE(scores_.open(":memory:", nullptr));
        // Port 0 lets the system pick a free one, so tests can run side by side. The port is known
        // before the server starts, and so before any client needs it.
        port_ = server_.bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        server_.start();
    }
    void TearDown() override { server_.stop(); }

    // Status and body of one POST; status 0 when no answer came.
    std::pair<int, std::string> post(const std::string& path, const std::string& body) {
        // A client of its own for each call: the test with fifty threads calls this at the same
        // time, and nothing is shared between the calls but the port.
        httplib::Client c("127.0.0.1", port_);
        // Generous: on a busy machine fifty connections at once wait in the listen queue.
        c.set_connection_timeout(30);
        c.set_read_timeout(30);
        auto r = c.Post(path, body, form);
        if (!r) return {0, ""};
        return {r->status, r->body};
    }
    std::pair<int, std::string> add(const std::string& body) {
        return post("/Cinderholt/addscore.php", body);
    }
    std::pair<int, std::string> list(int rows = 10) {
        return post("/Cinderholt/display.php",
                    "name=cGxheWVy&no_lines=" + std::to_string(rows) + "&hash=" + token);
    }

    board::Scores scores_;
    // Declared after scores_, which it is built from: members are destroyed in reverse order, so
    // the server goes before the store it uses.
    board::Server server_{scores_, token, one_client()};
    int port_ = 0;
};

}  // namespace

TEST_F(Board, RanksTheBestAndAnswersAnEmptyBoardWithOneEnd) {
    EXPECT_EQ(list(), (std::pair<int, std::string>{200, "|"}));
    const std::pair<const char*, int> entries[] = {{"Ann", 5}, {"Bob", 50}, {"Cy", 20}, {"Dee", 50}};
    for (const auto& [name, score] : entries)
        EXPECT_EQ(
            add("name=" + name_field(name) + "&score=" + std::to_string(score) + "&hash=" + token).first,
            200);
    const std::string b = base64_encode("Bob"), d = base64_encode("Dee"), c = base64_encode("Cy");
    // Of the four entries Bob and Dee tie at 50 and Bob was sent first; Ann's 5 is fourth and
    // falls outside the three rows asked for.
    EXPECT_EQ(list(3).second, "1-" + b + "-50|2-" + d + "-50|3-" + c + "-20|");  // ties: the earlier first
    // Asking for more rows than are stored adds no padding: 100 gives the same length as 4.
    EXPECT_EQ(list(100).second.size(), list(4).second.size());
}

TEST_F(Board, RefusesBadRequestsAndStoresNothing) {
    const std::string ok_name = name_field("Hero");
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The expected status separates two groups. 403 stands for a missing, wrong or repeated token
    // and for a body that cannot be split into fields, even if it carries the right token. 400
    // stands for a readable body with the right token but wrong fields. Two entries are easy to
    // misread: in a form "+5" means a blank and a 5, and the name of eleven characters is one over
    // the ten that the next test stores.
    const Case cases[] = {
        {"a wrong token", "name=" + ok_name + "&score=5&hash=123456789", 403},
        {"no token", "name=" + ok_name + "&score=5", 403},
        {"the token twice", "name=" + ok_name + "&score=5&hash=" + token + "&hash=" + token, 403},
        {"an empty body", "", 403},
        {"a field without =", "name&score=5&hash=" + token, 403},
        {"a broken escape", "name=%4&score=5&hash=" + token, 403},
        {"a field more", "name=" + ok_name + "&score=5&x=1&hash=" + token, 400},
        {"a name twice", "name=" + ok_name + "&name=" + ok_name + "&score=5&hash=" + token, 400},
        {"no score", "name=" + ok_name + "&hash=" + token, 400},
        {"a negative score", "name=" + ok_name + "&score=-5&hash=" + token, 400},
        {"a score that is not a number", "name=" + ok_name + "&score=5e3&hash=" + token, 400},
        {"a score with a blank", "name=" + ok_name + "&score=+5&hash=" + token, 400},
        {"a score too long", "name=" + ok_name + "&score=1234567890123456&hash=" + token, 400},
        {"a name that is not Base64", "name=Zm9v*&score=5&hash=" + token, 400},
        {"a name too long", "name=" + name_field("abcdefghijk") + "&score=5&hash=" + token, 400},
        {"a name of bad UTF-8", "name=" + name_field("a\xff") + "&score=5&hash=" + token, 400},
        {"a name with a line break", "name=" + name_field("a\nb") + "&score=5&hash=" + token, 400},
        {"a body over 4 KiB", "name=" + ok_name + "&score=5&hash=" + token + "&" + std::string(5000, 'x'),
         413},
    };
    for (const Case& c : cases) EXPECT_EQ(add(c.body).first, c.status) << c.what;
    // Looks into the store itself, so a request that was refused but still left a row would show
    // here.
    EXPECT_EQ(scores_.size(), 0);
    EXPECT_EQ(list().second, "|");

    // The list request is checked the same way.
    const std::pair<std::string, int> lists[] = {
        {"name=cGxheWVy&no_lines=10&hash=000000001", 403},
        {"name=cGxheWVy&no_lines=0&hash=" + token, 400},
        {"name=cGxheWVy&no_lines=101&hash=" + token, 400},
        {"name=cGxheWVy&no_lines=ten&hash=" + token, 400},
        {"name=cGxheWVy&hash=" + token, 400},
    };
    // 0 and 101 lie just outside the allowed row counts; the ranking test above gets its answer
    // with 100.
    for (const auto& [body, status] : lists)
        EXPECT_EQ(post("/Cinderholt/display.php", body).first, status) << body;
}

TEST_F(Board, KeepsNamesAsTheGameSendsThem) {
    // Ten characters of any letters, with the signs Base64 and forms treat specially.
    for (const std::string name : {"a#b+c/d=e", "\xc3\xa9l\xc3\xa8ve", "", "abcdefghij"})
        EXPECT_EQ(add("name=" + name_field(name) + "&score=1&hash=" + token).first, 200) << name;
    // Four rows: the empty name is stored like the others, and the accented one counts as five
    // characters although it takes seven bytes.
    EXPECT_EQ(scores_.size(), 4);
    // The list carries names in Base64, whose standard alphabet has no "-", so the dashes on both
    // sides can only be the separators between rank, name and score.
    EXPECT_NE(list().second.find("-" + base64_encode("a#b+c/d=e") + "-"), std::string::npos);
}

TEST_F(Board, FiftyClientsPostingAtOnceLoseNoScore) {
    constexpr int clients = 50;
    std::vector<std::thread> threads;
    // Atomic because the client threads add to it at the same time.
    std::atomic<int> stored{0};
    // The system's HTTP library listens with a queue of five, so on a busy machine a connection can fail
    // before the server has read anything; such a client tries again. A score stored twice would show below.
    constexpr int attempts = 4;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            // Name and score both come from i, so no two clients send the same row.
            const std::string body = "name=" + name_field("c" + std::to_string(i)) +
                                     "&score=" + std::to_string(i) + "&hash=" + token;
            for (int a = 0; a < attempts; ++a) {
                const int status = add(body).first;
                if (status == 200) ++stored;
                // Only a missing answer is tried again. Any real status ends the loop, so a
                // refusal stays a failure and is not hidden by a later success.
                if (status != 0) break;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored, clients);
    // Fewer rows than clients would mean a lost score, more would mean that a repeated attempt was
    // stored twice.
    EXPECT_EQ(scores_.size(), clients);
    EXPECT_EQ(list(1).second, "1-" + base64_encode("c49") + "-49|");
}

TEST(RateLimit, LetsABurstThroughThenRefillsOverTheMinuteForEachKeyApart) {
    using T = board::RateLimit::Clock;
    // The time is handed to take(), so ten minutes can pass in the test without any waiting.
    const T::time_point t0{};
    board::RateLimit limit(2);
    struct Step {
        const char* key;
        std::chrono::seconds at;
        int wait;  // 0: let through; otherwise the seconds it asks to wait
    };
    // The steps share one limiter and must stay in order of time. Two a minute means one back
    // every 30 seconds: at 15 s half of one has returned, hence 15 more to wait. That refused try
    // costs nothing, because the one at 30 s still passes.
    const Step steps[] = {
        {"a", 0s, 0},   {"a", 0s, 0},   {"a", 0s, 30},   {"b", 0s, 0},  // a burst of two, and b on its own
        {"a", 15s, 15}, {"a", 30s, 0},  {"a", 30s, 30},                 // one back each half minute
        {"a", 600s, 0}, {"a", 600s, 0}, {"a", 600s, 30},  // a long pause gives back two, no more
    };
    for (const Step& s : steps)
        EXPECT_EQ(limit.take(s.key, t0 + s.at), s.wait) << s.key << " at " << s.at.count();
    board::RateLimit none(0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(none.take("a", t0), 0);
}

// The real program, against peers that speak to it byte by byte.

TEST(ServerProcess, AnswersTheGameWhileTwoHundredSlowAndIdleConnectionsAreHeld) {
    // Both timeouts are far longer than the test, so a held connection that closes was not closed
    // for being slow or idle.
    ServerProcess server({"--request-timeout", "600", "--idle-timeout", "600"});
    ASSERT_GT(server.port(), 0);
    const std::string slow = fixture("slow-head.http");
    std::vector<std::unique_ptr<Peer>> held;
    for (int i = 0; i < 200; ++i) {
        held.push_back(std::make_unique<Peer>(server.port(), address_of(1, i)));
        ASSERT_TRUE(held.back()->connected()) << i;
        if (i % 2 == 0)
            held.back()->send(slow.substr(0, 1));  // half start a request and trickle, half only wait
    }
    // Three more single bytes for each of the 100 slow peers, which leaves their requests begun
    // but not finished.
    for (size_t at = 1; at < 4; ++at)
        for (int i = 0; i < 200; i += 2) held[static_cast<size_t>(i)]->send(slow.substr(at, 1));

    EXPECT_EQ(post(server.port(), add_path, submit("Hero", 77)).status, 200);
    EXPECT_EQ(board_of(server.port()), "1-" + base64_encode("Hero") + "-77|");
    // Holds only if the server has neither closed the connection nor sent anything, so an early
    // error answer would fail too.
    for (size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(held[i]->open_now()) << i;
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcess, ClosesARequestPastItsDeadlineAndAConnectionLeftIdle) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool trickle;  // a byte every quarter second, so the connection is never idle
    };
    // Each case shortens one timeout to 2 seconds and leaves the other at 600, so a close can have
    // only one cause.
    const Case cases[] = {
        {"trickled past the request deadline", {"--request-timeout", "2", "--idle-timeout", "600"}, true},
        {"left idle", {"--request-timeout", "600", "--idle-timeout", "2"}, false},
    };
    const std::string slow = fixture("slow-head.http");
    for (const Case& c : cases) {
        ServerProcess server(c.args);
        ASSERT_GT(server.port(), 0) << c.what;
        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < 20; ++i) peers.push_back(std::make_unique<Peer>(server.port(), address_of(2, i)));
        // A connection that was answered and kept open counts as idle too.
        auto kept = std::make_unique<Peer>(server.port(), "127.0.2.100");
        kept->send(request(add_path, submit("Kept", 1)));
        EXPECT_EQ(kept->answer().status, 200) << c.what;
        std::vector<bool> closed(peers.size(), false);
        size_t sent = 0;
        // The 60 seconds are only a ceiling for a busy machine; the loop ends as soon as all peers
        // are closed.
        for (auto until = Clock::now() + 60s; Clock::now() < until;) {
            for (size_t i = 0; i < peers.size(); ++i) {
                if (closed[i]) continue;
                // With the present moment as the limit this looks without waiting, so one round
                // over twenty peers does not delay the next byte of any of them.
                closed[i] = peers[i]->closed_by(Clock::now());
                if (!closed[i] && c.trickle) peers[i]->send(sent < slow.size() ? slow.substr(sent, 1) : "x");
            }
            ++sent;
            if (std::count(closed.begin(), closed.end(), true) == static_cast<long>(peers.size())) break;
            std::this_thread::sleep_for(250ms);
        }
        for (size_t i = 0; i < peers.size(); ++i) EXPECT_TRUE(closed[i]) << c.what << ", peer " << i;
        // Checked only in the idle case: in the other one the idle timeout is 600 seconds, so this
        // connection may well stay open.
        if (!c.trickle) EXPECT_TRUE(kept->closed_by(Clock::now() + 60s)) << c.what;
        // Shows that closing the others has not stopped the server from serving a new client.
        EXPECT_EQ(post(server.port(), add_path, submit("After", 2)).status, 200) << c.what;
        EXPECT_EQ(server.stop(), 0) << c.what;
    }
}

TEST(ServerProcess, CapsConnectionsFromOneAddressAndInAll) {
    ServerProcess server({"--max-per-address", "4", "--max-connections", "12", "--request-timeout", "600",
                          "--idle-timeout", "600"});
    ASSERT_GT(server.port(), 0);
    std::vector<std::unique_ptr<Peer>> one;
    for (int i = 0; i < 6; ++i) one.push_back(std::make_unique<Peer>(server.port(), "127.0.3.1"));
    // Connections are accepted in the order they came: the fifth and sixth from one address are closed.
    EXPECT_TRUE(one[4]->closed_by(Clock::now() + 30s));
    EXPECT_TRUE(one[5]->closed_by(Clock::now() + 30s));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(one[static_cast<size_t>(i)]->open_now()) << i;

    std::vector<std::unique_ptr<Peer>> others;
    for (int i = 0; i < 8; ++i) others.push_back(std::make_unique<Peer>(server.port(), address_of(3, 4 + i)));
    // Twelve are held: a thirteenth waits to be taken in, and is answered once some close.
    Peer late(server.port(), "127.0.3.9");
    late.send(request(list_path, "name=cGxheWVy&no_lines=10&hash=" + fixture_token));
    // Status 0 means that nothing came within the second. The connection stays open, and the
    // request already sent waits with it.
    EXPECT_EQ(late.answer(1s).status, 0);
    // Destroying the peers closes their sockets, which frees eight places.
    others.clear();
    // Reads the reply to the request sent before the wait; it is not sent a second time.
    EXPECT_EQ(late.answer().status, 200);
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcess, RefusesABodyOverTheCapAsItArrivesWhateverItsFraming) {
    ServerProcess server({});
    ASSERT_GT(server.port(), 0);
    // Each is answered from its head alone: none of these sends a body at all.
    const std::pair<const char*, int> heads[] = {{"over-length.http", 413}, {"chunked-head.http", 411}};
    for (const auto& [name, status] : heads)
        EXPECT_EQ(raw(server.port(), fixture(name)).status, status) << name;
    EXPECT_EQ(raw(server.port(), fixture("length-and-chunked.http")).status, 411);

    // Four chunked bodies of 64 MiB at once: each is cut off, and the server's memory stays small.
    const long before = server.peak_kib();
    constexpr size_t body_bytes = 64u << 20;
    // The chunk size is written in hexadecimal: 1000 is 4096, the number of bytes that follow. A
    // body of 64 MiB takes 16384 such chunks.
    const std::string chunk = "1000\r\n" + std::string(4096, 'x') + "\r\n";
    // Each thread writes only its own element and the vector keeps its size, so no lock is needed;
    // the values are read after the joins.
    std::vector<size_t> sent(4, 0);
    std::vector<std::thread> senders;
    for (size_t t = 0; t < sent.size(); ++t)
        senders.emplace_back([&, t] {
            // An address for each sender, so that none of them counts against another's cap.
            Peer p(server.port(), "127.0.4." + std::to_string(t + 1));
            if (!p.send(fixture("chunked-head.http"))) return;
            while (sent[t] < body_bytes && p.send(chunk)) sent[t] += 4096;
        });
    for (std::thread& t : senders) t.join();
    // A sender stops early only when a send fails, so a total below the full body shows that the
    // server cut it off.
    for (size_t t = 0; t < sent.size(); ++t) EXPECT_LT(sent[t], body_bytes) << t;
    // The peak is in KiB, so the bound is 16 MiB, against the 256 MiB that the four senders offer
    // together.
    EXPECT_LT(server.peak_kib() - before, 16 * 1024);
    EXPECT_EQ(board_of(server.port()), "|");
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcess, RefusesConflictingLengthsAndMatchesThePathAsSent) {
    ServerProcess server({});
    ASSERT_GT(server.port(), 0);
    const std::pair<const char*, int> cases[] = {
        {"two-lengths.http", 400},
        {"escaped-path.http", 404},
        {"doubled-slash.http", 404},
        {"submit.http", 200},
    };
    for (const auto& [name, status] : cases)
        EXPECT_EQ(raw(server.port(), fixture(name)).status, status) << name;
    EXPECT_EQ(board_of(server.port()), "1-" + base64_encode("Hero") + "-5|");  // the plain request's alone
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcess, LimitsScoresPerAddressAndPerNameAndBoundsTheScoreWhenAsked) {
    ServerProcess server({"--submits-per-address", "3", "--submits-per-name", "2", "--max-score", "1000"});
    ASSERT_GT(server.port(), 0);
    struct Case {
        const char* from;
        const char* name;
        long long score;
        int status;
    };
    // The order carries the meaning, as each accepted score uses up one of its address's three and
    // one of its name's two. Dee is new but comes from an address that has spent its three. The
    // third Ann comes from a new address, but the name was used from two others before. 1000 is
    // still allowed, 1001 is not. Allowances like those of RateLimit come back with time, so the
    // cases follow each other without a pause.
    const Case cases[] = {
        {"127.0.5.1", "Ann", 10, 200},   {"127.0.5.1", "Bob", 10, 200},
        {"127.0.5.1", "Cy", 10, 200},    {"127.0.5.1", "Dee", 10, 429},    // the address's fourth
        {"127.0.5.2", "Ann", 20, 200},   {"127.0.5.3", "Ann", 30, 429},    // the name's third
        {"127.0.5.4", "Eve", 1000, 200}, {"127.0.5.4", "Fay", 1001, 400},  // over the bound
    };
    for (const Case& c : cases) {
        const Reply r = post(server.port(), add_path, submit(c.name, c.score), c.from);
        EXPECT_EQ(r.status, c.status) << c.from << " " << c.name;
        // A refusal for too many scores must also tell the client when to come back.
        if (c.status == 429) EXPECT_NE(r.head.find("Retry-After: "), std::string::npos) << r.head;
    }
    // Lists are not counted.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(
            post(server.port(), list_path, "name=cGxheWVy&no_lines=1&hash=" + fixture_token, "127.0.5.1")
                .status,
            200);
    const std::string a = base64_encode("Ann"), b = base64_encode("Bob"), c = base64_encode("Cy");
    // The three scores of 10 stand in the order they were sent, and Dee, Fay and the third Ann are
    // absent.
    EXPECT_EQ(board_of(server.port()), "1-" + base64_encode("Eve") + "-1000|2-" + a + "-20|3-" + a +
                                           "-10|4-" + b + "-10|5-" + c + "-10|");
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProcess, RemoveDeletesRowsByNameOrByTimeWhileTheServerRuns) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("cinder-board-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "scores.sqlite").string();
    // A file rather than the default store in memory, because the remove command runs as another
    // process and has to reach the same rows.
    ServerProcess server({"--db", db});
    ASSERT_GT(server.port(), 0);
    {
        // Rows of known times, as if sent on those days.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        // The server has the same file open; SQLite then waits up to 30 seconds for a lock instead
        // of failing at once.
        sqlite3_busy_timeout(h, 30000);
        const std::tuple<const char*, int, const char*> rows[] = {{"Ann", 10, "2027-01-01 10:00:00"},
                                                                  {"Bob", 20, "2027-01-01 11:00:00"},
                                                                  {"Ann", 30, "2027-01-02 00:00:00"},
                                                                  {"Cy", 40, "2027-01-03 00:00:00"}};
        for (const auto& [name, score, at] : rows) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(
                sqlite3_prepare_v2(h, "INSERT INTO scores (name, score, at) VALUES (?1, ?2, unixepoch(?3))",
                                   -1, &st, nullptr),
                SQLITE_OK);
            // Bound as a blob, which matters for matching by name: SQLite does not treat a blob
            // and a text as equal even when their bytes are the same.
            sqlite3_bind_blob(st, 1, name, static_cast<int>(std::strlen(name)), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, score);
            sqlite3_bind_text(st, 3, at, -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
    }
    // Runs the tool through the shell and returns its exit status and output, with the error
    // stream merged in. The status is -1 if it could not be started or did not exit normally.
    const auto run = [&](const std::string& args) {
        const std::string cmd =
            std::string(CINDER_LEADERBOARD_SERVER_TOOL) + " remove --db " + db + " " + args + " 2>&1";
        FILE* f = popen(cmd.c_str(), "r");
        std::string out;
        char buf[256];
        while (f && fgets(buf, sizeof buf, f)) out += buf;
        const int status = f ? pclose(f) : -1;
        return std::pair<int, std::string>{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    };
    const std::string a = base64_encode("Ann"), b = base64_encode("Bob"), c = base64_encode("Cy");
    EXPECT_EQ(board_of(server.port()), "1-" + c + "-40|2-" + a + "-30|3-" + b + "-20|4-" + a + "-10|");

    EXPECT_EQ(run("--name Ann"), (std::pair<int, std::string>{0,
                                                              "2027-01-01T10:00:00Z\t10\tAnn\n"
                                                              "2027-01-02T00:00:00Z\t30\tAnn\n"
                                                              "removed 2 rows\n"}));
    EXPECT_EQ(board_of(server.port()), "1-" + c + "-40|2-" + b + "-20|");
    // Bob's row lies between the two times. Cy's stands exactly at the --to time and stays, so the
    // end of the span is not part of it.
    EXPECT_EQ(run("--from 2027-01-01T10:30 --to 2027-01-03").second,
              "2027-01-01T11:00:00Z\t20\tBob\nremoved 1 rows\n");
    EXPECT_EQ(board_of(server.port()), "1-" + c + "-40|");
    // Nothing to choose the rows by, or a time that is not one: nothing is removed.
    EXPECT_EQ(run("").first, 2);
    EXPECT_EQ(run("--from yesterday").first, 2);
    EXPECT_EQ(board_of(server.port()), "1-" + c + "-40|");
    EXPECT_EQ(server.stop(), 0);
    // Only after stop(), when the server no longer has the database file open.
    std::filesystem::remove_all(dir);
}
