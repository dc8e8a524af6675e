// The leaderboard server over HTTP: what it stores and ranks, what it refuses, and many clients at once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "build_settings.hpp"
#include "platform/text.hpp"
#include "tools/leaderboard-server/board.hpp"

using namespace cinder;

namespace {

const std::string token = settings::leaderboard_token;
const std::string form = "application/x-www-form-urlencoded";

std::string name_field(const std::string& name) { return percent_encode(base64_encode(name)); }

// The checks of the requests, without the limits on one address, which these tests' one client would meet.
board::Limits one_client() {
    board::Limits l;
    l.max_per_address = l.max_connections;
    l.submits_per_address = l.submits_per_name = 0;
    return l;
}

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scores_.open(":memory:", nullptr));
        port_ = server_.bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        server_.start();
    }
    void TearDown() override { server_.stop(); }

    // Status and body of one POST; status 0 when no answer came.
    std::pair<int, std::string> post(const std::string& path, const std::string& body) {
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
    EXPECT_EQ(list(3).second, "1-" + b + "-50|2-" + d + "-50|3-" + c + "-20|");  // ties: the earlier first
    EXPECT_EQ(list(100).second.size(), list(4).second.size());
}

TEST_F(Board, RefusesBadRequestsAndStoresNothing) {
    const std::string ok_name = name_field("Hero");
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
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
    for (const auto& [body, status] : lists)
        EXPECT_EQ(post("/Cinderholt/display.php", body).first, status) << body;
}

TEST_F(Board, KeepsNamesAsTheGameSendsThem) {
    // Ten characters of any letters, with the signs Base64 and forms treat specially.
    for (const std::string name : {"a#b+c/d=e", "\xc3\xa9l\xc3\xa8ve", "", "abcdefghij"})
        EXPECT_EQ(add("name=" + name_field(name) + "&score=1&hash=" + token).first, 200) << name;
    EXPECT_EQ(scores_.size(), 4);
    EXPECT_NE(list().second.find("-" + base64_encode("a#b+c/d=e") + "-"), std::string::npos);
}

TEST_F(Board, FiftyClientsPostingAtOnceLoseNoScore) {
    constexpr int clients = 50;
    std::vector<std::thread> threads;
    std::atomic<int> stored{0};
    // The system's HTTP library listens with a queue of five, so on a busy machine a connection can fail
    // before the server has read anything; such a client tries again. A score stored twice would show below.
    constexpr int attempts = 4;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            const std::string body = "name=" + name_field("c" + std::to_string(i)) +
                                     "&score=" + std::to_string(i) + "&hash=" + token;
            for (int a = 0; a < attempts; ++a) {
                const int status = add(body).first;
                if (status == 200) ++stored;
                if (status != 0) break;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored, clients);
    EXPECT_EQ(scores_.size(), clients);
    EXPECT_EQ(list(1).second, "1-" + base64_encode("c49") + "-49|");
}
