/*
 * Runs the HTTP client against a real server on a loopback port and checks what comes back through
 * its poll. The fixture starts the server before a test and stops it afterwards, while the
 * handlers, which run on the server's threads, record what arrived in atomics and in vectors kept
 * under a mutex. A test posts forms, which yields ids at once, and then collects the replies by
 * polling, since nothing is sent until a poll. The cases cover success, status codes, timeouts,
 * the body size limit, refused addresses and transport errors.
 */
#include "platform/http.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace cinder {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

// The s suffix keeps the whole literal, including the NUL in the middle. Built from a plain
// character pointer the string would end at that NUL, and the bytes after it would go untested.
const std::string reply_body = "x-UGxheWVy-120|y-QUJD-5|\0\xff\r\n|"s;

// A real HTTP server on a loopback port, run on its own thread for the length of one test.
class HttpPeer : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(req.body);
            content_types_.push_back(req.get_header_value("Content-Type"));
            res.set_content(reply_body, "text/plain");
        });
        server_.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>no such page</html>", "text/html");
        });
        server_.Post("/moved",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        // Holds its answer until the test ends (or a minute has passed).
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Wakes every 5 ms to look at release_, so the handler returns soon after TearDown
            // sets the flag. The minute's limit keeps a server thread from being held for good if
            // the flag is not set.
            for (auto until = Clock::now() + 60s; !release_ && Clock::now() < until;)
                std::this_thread::sleep_for(5ms);
            // Counted after the wait, so a value of 0 means that the answer is still being held.
            ++slow_answers_;
            res.set_content("late", "text/plain");
        });
        // The number in the path is the length of the body: /size/65537 answers with 65537 letters
        // b.
        server_.Post(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "text/plain");
        });
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
        // Binding comes before the thread starts, so port_ is already set when url() first needs
        // it, and the system picks a free port instead of a fixed one that might be taken.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (auto until = Clock::now() + 60s; !server_.is_running() && Clock::now() < until;)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        // The order matters: the flag lets a waiting /slow handler finish, stop() ends the accept
        // loop, and the join then returns promptly. Without the flag the join could last until the
        // handler's minute is over.
        release_ = true;
        server_.stop();
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, and then the thread
        // may not have been started.
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(port_) + path;
    }

    // Polls as the game loop would until n replies have come, or until a ceiling far beyond what any machine
    // needs has passed; the replies in id order.
    static std::vector<HttpReply> wait_for(Http& http, size_t n, std::chrono::milliseconds limit = 60s) {
        std::vector<HttpReply> got;
        // Ends on either condition, so the result can hold fewer than n replies after the limit.
        // Callers therefore assert the size before they index into it.
        for (auto until = Clock::now() + limit; got.size() < n && Clock::now() < until;) {
            for (HttpReply& r : http.poll()) got.push_back(std::move(r));
            std::this_thread::sleep_for(1ms);
        }
        // Requests under way together may finish in any order. Sorting by id lets a test match
        // reply i with the i-th post.
        std::sort(got.begin(), got.end(), [](const HttpReply& a, const HttpReply& b) { return a.id < b.id; });
        return got;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> release_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> slow_answers_{0};
    std::mutex mutex_;
    // Filled by the /echo handler on a server thread, so a test takes mutex_ before it looks at
    // them.
    std::vector<std::string> bodies_, content_types_;
};

TEST_F(HttpPeer, IdsComeAtOnceAndRepliesOnlyThroughPoll) {
    Http http;
    const std::string form1 = "name=UGxheWVy&no_lines=10&hash=000000000";
    const std::string form2 = "name=YStiL2M9%2B%2F%3D&score=120&hash=000000000";
    EXPECT_EQ(http.post(url("/echo"), form1), 1);
    EXPECT_EQ(http.post(url("/echo"), form2), 2);
    // Gives a request that was wrongly sent in the background time to reach the server before the
    // count is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(requests_, 0);  // nothing goes out until the loop polls

    std::vector<HttpReply> replies = wait_for(http, 2);
    ASSERT_EQ(replies.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(replies[i].id, i + 1);
        EXPECT_EQ(replies[i].status, HttpReply::complete);
        EXPECT_EQ(replies[i].http_code, 200);
        EXPECT_EQ(replies[i].body, reply_body);
    }
    std::lock_guard lock(mutex_);
    // The two requests may arrive in either order. Sorted, form1 comes first, because "name=U" is
    // less than "name=Y".
    std::sort(bodies_.begin(), bodies_.end());
    EXPECT_EQ(bodies_, (std::vector<std::string>{form1, form2}));
    EXPECT_EQ(content_types_, std::vector<std::string>(2, "application/x-www-form-urlencoded"));
    // A reply is handed over once; polling again after both were taken yields nothing.
    EXPECT_TRUE(http.poll().empty());
}

TEST_F(HttpPeer, OnlyA2xxReplyIsComplete) {
    struct Case {
        std::string path;
        long code;
        std::string body;
    };
    const Case cases[] = {
        {"/missing", 404, "<html>no such page</html>"},
        {"/moved", 302, ""},  // not followed
        {"/nowhere", 404, ""},
    };
    Http http;
    for (const Case& c : cases) http.post(url(c.path), "a=1");
    std::vector<HttpReply> replies = wait_for(http, std::size(cases));
    ASSERT_EQ(replies.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(replies[i].status, HttpReply::failed) << cases[i].path;
        EXPECT_EQ(replies[i].http_code, cases[i].code) << cases[i].path;
        // A find result of 0 means that the body starts with the expected text. An empty
        // expectation matches any body, so for /moved and /nowhere the body is left open.
        EXPECT_EQ(replies[i].body.find(cases[i].body), 0u) << cases[i].path;
    }
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(bodies_.empty());  // the redirect's target was never asked for
}

TEST_F(HttpPeer, ASlowServerTimesOut) {
    Http http;
    http.set_timeout_ms(150);
    http.post(url("/slow"), "a=1");
    std::vector<HttpReply> replies = wait_for(http, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, HttpReply::failed);
    EXPECT_EQ(slow_answers_, 0);  // it failed while the server still held its answer
}

TEST_F(HttpPeer, BodiesOver64KiBAreCutAndFail) {
    // The limit is inclusive: 65536 bytes (64 * 1024) still pass and one byte more fails. The 10
    // MiB case goes far past it.
    const std::pair<size_t, HttpReply::Status> cases[] = {
        {0, HttpReply::complete},
        {65536, HttpReply::complete},
        {65537, HttpReply::failed},
        {10 << 20, HttpReply::failed},
    };
    Http http;
    for (const auto& [size, status] : cases) http.post(url("/size/" + std::to_string(size)), "a=1");
    std::vector<HttpReply> replies = wait_for(http, std::size(cases));
    ASSERT_EQ(replies.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(replies[i].status, cases[i].second) << cases[i].first;
        // A body that is too long still arrives with its first 65536 bytes, so both failing cases
        // expect exactly that many letters.
        EXPECT_EQ(replies[i].body, std::string(std::min<size_t>(cases[i].first, 65536), 'b'))
            << cases[i].first;
    }
}

TEST_F(HttpPeer, RefusedAddressesFailOnTheNextPollWithoutTraffic) {
    const std::string refused[] = {
        url("/echo", "0.0.0.0"),  // reaches this machine, but is not a loopback address
        "http://192.0.2.1/echo",
        "http://example.com/echo",
        "HTTP://example.com/echo",
        "ftp://127.0.0.1:" + std::to_string(port_) + "/echo",
        "file:///etc/hostname",
        "gopher://127.0.0.1/",
        "127.0.0.1/echo",
        "not a url",
        "",
    };
    Http http;
    for (const std::string& u : refused) http.post(u, "a=1");
    // A single poll instead of wait_for: the refusals must all be ready by then, with no waiting
    // on a network.
    std::vector<HttpReply> replies = http.poll();
    ASSERT_EQ(replies.size(), std::size(refused));
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(replies[i].status, HttpReply::failed) << refused[i];
        EXPECT_EQ(replies[i].http_code, 0) << refused[i];
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(requests_, 0);

    // With plain http allowed, the same address is contacted; loopback names always are.
    http.set_allow_plain_http(true);
    // The permission is withdrawn again before any poll, so this post must succeed on the setting
    // that held when it was made.
    http.post(url("/echo", "0.0.0.0"), "a=1");
    http.set_allow_plain_http(false);
    http.post(url("/echo", "localhost"), "a=2");
    replies = wait_for(http, 2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].status, HttpReply::complete);
    EXPECT_EQ(replies[1].status, HttpReply::complete);
}

TEST_F(HttpPeer, TransportErrorsFail) {
    int unused_port;
    {
        httplib::Server closed;
        unused_port = closed.bind_to_any_port("127.0.0.1");
    }
    Http http;
    // Bounds the wait in case a connection or a TLS handshake stalls instead of being refused
    // outright.
    http.set_timeout_ms(300);
    // https to a server that speaks plain http, and a port nobody listens on.
    http.post("https://127.0.0.1:" + std::to_string(port_) + "/echo", "a=1");
    http.post("http://127.0.0.1:" + std::to_string(unused_port) + "/echo", "a=1");
    std::vector<HttpReply> replies = wait_for(http, 2);
    ASSERT_EQ(replies.size(), 2u);
    for (const HttpReply& r : replies) {
        EXPECT_EQ(r.status, HttpReply::failed) << r.id;
        // No HTTP status line was received in either case, so the code stays 0, unlike a 404,
        // which also fails but carries its code.
        EXPECT_EQ(r.http_code, 0) << r.id;
    }
}

}  // namespace
}  // namespace cinder
