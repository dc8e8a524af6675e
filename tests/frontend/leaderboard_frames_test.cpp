// The leaderboard screen and the end-of-round "Continue" against hostile servers, played frame by frame
// with the drawing on and at the real pace: no frame waits on the network, the table fills only from a usable
// reply, and "Continue" sends the round's score once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "frontend/gamestate.hpp"
#include "frontend/obj_highscore.hpp"
#include "platform/harness.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"
#include "tests/frontend/http_peers.hpp"

namespace cinder {
namespace {

using namespace testing_peers;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The longest frame allowed. The sanitizers slow the drawing about threefold (the leaderboard's first frame
// draws in some 33 ms under them, 18 ms after), so their build allows three times as much: still far below
// what any wait on the network (a connect, the 1.5 s reply, reading 10 MB) would cost.
#if defined(__SANITIZE_ADDRESS__)
#define CINDER_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CINDER_SLOW_BUILD 1
#endif
#endif
#ifdef CINDER_SLOW_BUILD
constexpr double frame_budget_ms = 150;
#else
constexpr double frame_budget_ms = 50;
#endif
constexpr auto frame_period = 33ms;  // the game's 30 frames a second
constexpr auto watched = 2500ms;     // long enough for the slow reply and two retries
constexpr auto slow_reply = 1500ms;

std::string records(int n) {
    std::string body;
    for (int i = 1; i <= n; ++i)
        body += std::to_string(i) + "-" + base64_encode("p" + std::to_string(i)) + "-9|";
    return body;
}

struct Peer {
    const char* what;
    bool listening;
    FakeBoard::Answer answer;
    int rows;   // rows the table fills with, -1 for none
    bool late;  // the reply comes only after slow_reply
};
void PrintTo(const Peer& p, std::ostream* out) { *out << p.what; }

const std::string garbage = std::string("\x00\xff-\x1b[2J-\n|", 10) + std::string(300, '-') + "|||-|\xc3|";

const Peer peers[] = {
    {"down", false, nullptr, -1, false},
    {"slow", true,
     [](const httplib::Request&, httplib::Response& res) {
         std::this_thread::sleep_for(slow_reply);
         res.set_content(records(10), "text/plain");
     },
     10, true},
    {"failing", true,
     [](const httplib::Request&, httplib::Response& res) {
         res.status = 500;
         res.set_content(records(10), "text/plain");
     },
     -1, false},
    {"garbage", true,
     [](const httplib::Request&, httplib::Response& res) { res.set_content(garbage, "text/plain"); }, 4,
     false},
    {"ten_megabytes", true,
     [](const httplib::Request&, httplib::Response& res) {
         res.set_content(std::string(10 * 1024 * 1024, '|'), "text/plain");
     },
     -1, false},
};

// A loopback address where nothing listens: a port taken from the system and given back.
std::string closed_port_url() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

// Nanoseconds this thread has waited for a processor, from the kernel's scheduler counters (0 when it keeps
// none): taken off a frame's wall time, what remains is the time it ran or waited on anything else, such as
// the network, as on an idle machine.
double queued_ns() {
    std::ifstream in("/proc/thread-self/schedstat");
    double running = 0, queued = 0;
    if (!(in >> running >> queued)) return 0;
    return queued;
}

// The game's frames at the real pace, each one's wall time measured, less the time spent waiting for a
// processor that other programs held. A frame in which the game saved the profile is kept apart: the save
// waits for the disk to sync, which on a busy disk alone can take 100 ms.
struct Frames {
    Harness& h;
    double worst_ms = 0, worst_saving_ms = 0;
    std::string worst_where;
    int count = 0;

    std::filesystem::file_time_type saved_at() const {
        std::error_code ec;
        return std::filesystem::last_write_time(h.save_dir() / "Save.sav", ec);
    }
    void one() {
        const auto before = saved_at();
        const auto start = Clock::now();
        const double queued_before = queued_ns();
        const std::string room = h.world().room();
        h.step(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() -
                          (queued_ns() - queued_before) / 1e6;
        ++count;
        if (saved_at() != before) {
            worst_saving_ms = std::max(worst_saving_ms, ms);
        } else if (ms > worst_ms) {
            worst_ms = ms;
            worst_where = room + " -> " + h.world().room() + ", frame " + std::to_string(count);
        }
        std::this_thread::sleep_until(start + frame_period);
    }
    void report(const char* what) const {
        std::printf("%s: %d frames, the worst %.1f ms (%s), the worst that saved %.1f ms\n", what, count,
                    worst_ms, worst_where.c_str(), worst_saving_ms);
    }
    // Frames for `time`, calling `each` after every one.
    void run(
        std::chrono::milliseconds time, const std::function<void()>& each = [] {}) {
        for (const auto until = Clock::now() + time; Clock::now() < until;) {
            one();
            each();
        }
    }
    // A press and release at the middle of the first `type`, a frame for each.
    void tap(const char* type) {
        const Instance* button = first_by_name(type);
        ASSERT_NE(button, nullptr) << type << " in " << h.world().room();
        const Box b = button->bbox();
        const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        h.pointer_move(x, y);
        one();
        h.pointer_press(x, y);
        one();
        h.pointer_release(x, y);
        one();
    }
};

struct Against {
    std::optional<FakeBoard> board;
    std::string url;
    explicit Against(const Peer& p) {
        if (p.listening) {
            board.emplace(p.answer);
            url = board->url();
        } else {
            url = closed_port_url();
        }
    }
    int seen(const char* path) {
        if (!board) return 0;
        const auto s = board->seen();
        return static_cast<int>(
            std::count_if(s.begin(), s.end(), [&](const Seen& x) { return x.path == path; }));
    }
};

// Runs `attempt` (which returns its worst frame) until a run keeps to the budget, three runs at most: a wait
// on the network stalls every run alike, while a busy machine (the tests run side by side) stalls one now and
// then.
constexpr int attempts = 3;
void within_budget(const std::function<double()>& attempt) {
    double worst = 0;
    for (int n = 0; n < attempts; ++n) {
        worst = attempt();
        if (::testing::Test::HasFatalFailure() || worst <= frame_budget_ms) return;
    }
    EXPECT_LE(worst, frame_budget_ms) << "in each of " << attempts << " runs";
}

double screen_run(const Peer& peer) {
    Against server(peer);
    Harness h(against(server.url, true));
    EXPECT_TRUE(h.ok()) << h.error();
    if (!h.ok()) return 0;
    gs().name = "Hero";
    h.room("gamemenu");
    Frames f{h, 0, 0, {}, 0};
    f.one();
    f.tap("objleaderboardsbutton");
    EXPECT_EQ(h.world().room(), "leaderboardsroom");
    if (h.world().room() != "leaderboardsroom") return 0;
    const auto opened = Clock::now();
    std::optional<Clock::duration> filled;
    f.run(watched, [&] {
        const obj_highscore* s = first<obj_highscore>();
        if (s && s->ready && !filled) filled = Clock::now() - opened;
    });
    const obj_highscore* screen = first<obj_highscore>();
    EXPECT_NE(screen, nullptr);
    if (!screen) return 0;
    f.report(peer.what);
    if (peer.rows < 0) {
        EXPECT_FALSE(screen->ready);
        EXPECT_TRUE(screen->rows().empty());
        // It went on asking about once a second.
        if (peer.listening) {
            EXPECT_GE(server.seen("/Cinderholt/display.php"), 2);
        }
    } else {
        EXPECT_TRUE(filled.has_value());
        EXPECT_EQ(static_cast<int>(screen->rows().size()), peer.rows);
        if (peer.late && filled) {
            EXPECT_GE(*filled, slow_reply);
        }
    }
    EXPECT_EQ(server.seen("/Cinderholt/addscore.php"), 0);
    return f.worst_ms;
}

double continue_run(const Peer& peer) {
    Against server(peer);
    Harness h(against(server.url, true));
    EXPECT_TRUE(h.ok()) << h.error();
    if (!h.ok()) return 0;
    gs().name = "Hero";
    // The round was started from the camp, whose pictures were made then; "Continue" goes back to it.
    h.room("gamemenu");
    h.step(1);
    gs().lasttotalkills = 42;  // the round's kills; the camp's entry had cleared the last round's
    h.room("gamefinishedroom");
    Frames f{h, 0, 0, {}, 0};
    f.one();
    f.tap("objgamestatsfinishedbutton");
    f.run(watched);
    f.report(peer.what);
    EXPECT_EQ(h.world().room(), "gamemenu");
    if (peer.listening) {
        EXPECT_EQ(server.seen("/Cinderholt/addscore.php"), 1);
        const auto s = server.board->seen();
        const auto sent = std::find_if(s.begin(), s.end(),
                                       [](const Seen& x) { return x.path == "/Cinderholt/addscore.php"; });
        EXPECT_NE(sent, s.end());
        if (sent != s.end()) {
            EXPECT_NE(sent->body.find("&score=42&"), std::string::npos) << sent->body;
        }
    }
    EXPECT_EQ(server.seen("/Cinderholt/display.php"), 0);
    return f.worst_ms;
}

class LeaderboardAgainst : public ::testing::TestWithParam<Peer> {};

TEST_P(LeaderboardAgainst, TheScreenFromTheCampNeverStallsAFrameAndFillsOnlyFromAUsableReply) {
    within_budget([&] { return screen_run(GetParam()); });
}

TEST_P(LeaderboardAgainst, ContinueSendsTheScoreOnceAndNoFrameWaitsForTheServer) {
    within_budget([&] { return continue_run(GetParam()); });
}

std::string peer_name(const ::testing::TestParamInfo<Peer>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Peers, LeaderboardAgainst, ::testing::ValuesIn(peers), peer_name);

}  // namespace
}  // namespace cinder
