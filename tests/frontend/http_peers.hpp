// Servers on free loopback ports for the leaderboard tests: the real leaderboard server, and a peer whose
// answer the test chooses and which records every request.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "build_settings.hpp"
#include "platform/harness.hpp"
#include "tools/leaderboard-server/board.hpp"

namespace cinder::testing_peers {

using namespace std::chrono_literals;

// The leaderboard server with an empty board in memory and the build's token.
class RealBoard {
public:
    RealBoard() : server_(scores_, settings::leaderboard_token) {
        scores_.open(":memory:", nullptr);
        port_ = server_.bind("127.0.0.1", 0);
        server_.start();
    }
    ~RealBoard() { server_.stop(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    board::Scores& scores() { return scores_; }

private:
    board::Scores scores_;
    board::Server server_;
    int port_ = 0;
};

// Where a peer's answer waits until the test opens it. A long ceiling lets a test that never opens it end:
// waiting that long means the test was itself stuck, in a step that waited for the answer held here.
class Gate {
public:
    static constexpr auto ceiling = 60s;
    void open() {
        std::lock_guard hold(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool is_open() {
        std::lock_guard hold(mutex_);
        return open_;
    }
    // Waits for the test to open the gate; false (and the gate then stays open) when the ceiling passed.
    bool wait() {
        std::unique_lock hold(mutex_);
        if (changed_.wait_for(hold, ceiling, [this] { return open_; })) return true;
        timed_out_ = open_ = true;
        return false;
    }
    bool timed_out() {
        std::lock_guard hold(mutex_);
        return timed_out_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false, timed_out_ = false;
};

struct Seen {
    std::string path, content_type, body;
};

// Answers both leaderboard paths with `answer`, which may sleep; records what came.
class FakeBoard {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
    explicit FakeBoard(Answer answer) : answer_(std::move(answer)) {
        const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard hold(mutex_);
                seen_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
            }
            answer_(req, res);
        };
        server_.Post("/Cinderholt/display.php", handle);
        server_.Post("/Cinderholt/addscore.php", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (auto until = std::chrono::steady_clock::now() + 60s;
             !server_.is_running() && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(1ms);
    }
    ~FakeBoard() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Seen> seen() {
        std::lock_guard hold(mutex_);
        return seen_;
    }

private:
    Answer answer_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

inline HarnessOptions against(const std::string& url, bool draw = false) {
    HarnessOptions o;
    o.draw = draw;
    o.leaderboard_url = url;
    return o;
}

// Steps the game in about real time (one step every few milliseconds) until `done`, or until a ceiling far
// beyond what any machine needs has passed.
inline bool step_until(Harness& h, const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        h.step(1);
        if (done()) return true;
        std::this_thread::sleep_for(3ms);
    }
    return false;
}

// Steps for `time` in about real time.
inline void step_for(Harness& h, std::chrono::milliseconds time) {
    step_until(
        h, [] { return false; }, time);
}

}  // namespace cinder::testing_peers
