// The leaderboard screen and the end-of-round "Continue" against hostile servers, played frame by frame
// with the drawing on: the game goes on making frames while a server holds its answer back (so no frame waits
// on the network), the table fills only from a usable reply, and "Continue" sends the round's score once.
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

#include "frontend/obj_highscore.hpp"
#include "game/gamestate.hpp"
#include "platform/engine.hpp"
#include "platform/harness.hpp"
#include "platform/http.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"
#include "tests/frontend/http_peers.hpp"

namespace cinder {
namespace {

using namespace testing_peers;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int held_frames = 20;   // frames the game must go on making while a reply is held back
constexpr int frames_after = 90;  // frames after the replies came: three of the screen's retries

std::string records(int n) {
    std::string body;
    for (int i = 1; i <= n; ++i)
        body += std::to_string(i) + "-" + base64_encode("p" + std::to_string(i)) + "-9|";
    return body;
}

struct Peer {
    const char* what;
    bool listening;
    FakeBoard::Answer answer;  // once the test lets it answer
    int rows;                  // rows the table fills with, -1 for none
};
void PrintTo(const Peer& p, std::ostream* out) { *out << p.what; }

const std::string garbage = std::string("\x00\xff-\x1b[2J-\n|", 10) + std::string(300, '-') + "|||-|\xc3|";

const Peer peers[] = {
    {"down", false, nullptr, -1},
    {"slow", true,
     [](const httplib::Request&, httplib::Response& res) { res.set_content(records(10), "text/plain"); }, 10},
    {"failing", true,
     [](const httplib::Request&, httplib::Response& res) {
         res.status = 500;
         res.set_content(records(10), "text/plain");
     },
     -1},
    {"garbage", true,
     [](const httplib::Request&, httplib::Response& res) { res.set_content(garbage, "text/plain"); }, 4},
    {"ten_megabytes", true,
     [](const httplib::Request&, httplib::Response& res) {
         res.set_content(std::string(10 * 1024 * 1024, '|'), "text/plain");
     },
     -1},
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

// The game's frames, each one's wall time measured, less the time spent waiting for a processor that other
// programs held: printed for the record, not judged (a busy machine makes any frame slow). A frame in which
// the game saved the profile is kept apart: the save waits for the disk to sync.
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
    }
    void report(const char* what) const {
        std::printf("%s: %d frames, the worst %.1f ms (%s), the worst that saved %.1f ms\n", what, count,
                    worst_ms, worst_where.c_str(), worst_saving_ms);
    }
    // `n` frames, calling `each` after every one; stops early when `each` says so.
    void run(int n, const std::function<bool()>& each) {
        for (int k = 0; k < n; ++k) {
            one();
            if (each()) return;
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

// The peer, whose every answer waits at a gate the test opens once the game has made `held_frames` frames
// with the first request outstanding. A frame that waited on the network would wait for the gate itself,
// which then opens only at its ceiling, far beyond any frame: that tells such a wait from a slow machine.
struct Against {
    Gate gate;
    std::optional<FakeBoard> board;
    std::string url;
    explicit Against(const Peer& p) {
        if (p.listening) {
            board.emplace([this, answer = p.answer](const httplib::Request& req, httplib::Response& res) {
                gate.wait();
                answer(req, res);
            });
            url = board->url();
        } else {
            url = closed_port_url();
            gate.open();
        }
    }
    // The game's requests outlast the gate's ceiling, so a frame that waited for an answer could not end
    // before the gate gave up on the test.
    void outlast_the_gate() const {
        engine().http().set_timeout_ms(
            std::chrono::duration_cast<std::chrono::milliseconds>(2 * Gate::ceiling).count());
    }
    int seen(const char* path) {
        if (!board) return 0;
        const auto s = board->seen();
        return static_cast<int>(
            std::count_if(s.begin(), s.end(), [&](const Seen& x) { return x.path == path; }));
    }
    // Frames until `path` has been asked for and `held_frames` more were made with the answer held; then the
    // gate opens. False when a frame was stuck until the gate's ceiling.
    bool hold_while_framing(
        Frames& f, const char* path, const std::function<void()>& each = [] {}) {
        if (!board) return true;
        int held = 0;
        const int most = held_frames + Gate::ceiling / 1s * 30;
        f.run(most, [&] {
            each();
            if (seen(path) > 0) ++held;
            return held >= held_frames || gate.timed_out();
        });
        const bool stuck = gate.timed_out();
        gate.open();
        EXPECT_FALSE(stuck) << "a frame waited for the server's answer";
        EXPECT_GE(held, held_frames) << "the request never reached the server";
        return !stuck && held >= held_frames;
    }
};

constexpr int enough_frames = 60 * 30;  // a minute of frames: the ceiling of a wait for a reply

void screen_run(const Peer& peer) {
    Against server(peer);
    Harness h(against(server.url, true));
    ASSERT_TRUE(h.ok()) << h.error();
    server.outlast_the_gate();
    gs().name = "Hero";
    h.room("gamemenu");
    Frames f{h, 0, 0, {}, 0};
    f.one();
    f.tap("objleaderboardsbutton");
    ASSERT_EQ(h.world().room(), "leaderboardsroom");
    const obj_highscore* screen = first<obj_highscore>();
    ASSERT_NE(screen, nullptr);
    const double first_ask = screen->texthandle;
    // Nothing fills while the answer is held back.
    bool filled_early = false;
    ASSERT_TRUE(
        server.hold_while_framing(f, "/Cinderholt/display.php", [&] { filled_early |= screen->ready; }));
    EXPECT_FALSE(filled_early);
    if (peer.rows >= 0) {
        // The table fills from the answer once it comes.
        f.run(enough_frames, [&] { return screen->ready; });
        ASSERT_TRUE(screen->ready);
        f.run(2, [] { return false; });
        EXPECT_EQ(static_cast<int>(screen->rows().size()), peer.rows);
    } else {
        // It stays empty and asks again about once a second, the answers coming at once now.
        f.run(enough_frames, [&] {
            return peer.listening ? server.seen("/Cinderholt/display.php") >= 3
                                  : screen->texthandle >= first_ask + 2;
        });
        f.run(frames_after, [] { return false; });
        EXPECT_FALSE(screen->ready);
        EXPECT_TRUE(screen->rows().empty());
        EXPECT_GE(screen->texthandle, first_ask + 2);
        if (peer.listening) {
            EXPECT_GE(server.seen("/Cinderholt/display.php"), 3);
        }
    }
    f.report(peer.what);
    EXPECT_EQ(server.seen("/Cinderholt/addscore.php"), 0);
}

void continue_run(const Peer& peer) {
    Against server(peer);
    Harness h(against(server.url, true));
    ASSERT_TRUE(h.ok()) << h.error();
    server.outlast_the_gate();
    gs().name = "Hero";
    // The round was started from the camp, whose pictures were made then; "Continue" goes back to it.
    h.room("gamemenu");
    h.step(1);
    gs().lasttotalkills = 42;  // the round's kills; the camp's entry had cleared the last round's
    h.room("gamefinishedroom");
    Frames f{h, 0, 0, {}, 0};
    f.one();
    f.tap("objgamestatsfinishedbutton");
    ASSERT_TRUE(server.hold_while_framing(f, "/Cinderholt/addscore.php"));
    // The answer comes (or the send fails at once); frames go on and nothing is sent again.
    f.run(frames_after, [] { return false; });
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
}

class LeaderboardAgainst : public ::testing::TestWithParam<Peer> {};

TEST_P(LeaderboardAgainst, TheScreenFromTheCampNeverStallsAFrameAndFillsOnlyFromAUsableReply) {
    screen_run(GetParam());
}

TEST_P(LeaderboardAgainst, ContinueSendsTheScoreOnceAndNoFrameWaitsForTheServer) { continue_run(GetParam()); }

std::string peer_name(const ::testing::TestParamInfo<Peer>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Peers, LeaderboardAgainst, ::testing::ValuesIn(peers), peer_name);

}  // namespace
}  // namespace cinder
