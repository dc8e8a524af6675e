// The leaderboard server: the two requests the game sends, checked and answered, with the scores kept in
// SQLite. A reference host and the game's test peer; it is not part of the game.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;

namespace httplib {
class Server;
}

namespace cinder::board {

inline constexpr size_t max_body_bytes = 4096;
inline constexpr size_t max_name_chars = 10;  // the longest name the game gives a player
inline constexpr int max_rows = 100;          // the most rows one list request may ask for

struct Answer {
    int status = 200;
    std::string body;
};

// The scores, in an SQLite file (or ":memory:"), safe to use from several threads at once.
class Scores {
public:
    Scores() = default;
    ~Scores();
    Scores(const Scores&) = delete;
    Scores& operator=(const Scores&) = delete;

    bool open(const std::string& path, std::string* error);
    bool add(const std::string& name, long long score);
    // The best `rows` entries, highest first (the earlier of two equal scores first), as the game reads them:
    // "rank-Base64 name-score|" each, and "|" for an empty board.
    std::string best(int rows);
    long long size();

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
};

// The two requests, on their raw form bodies. A wrong or missing token is 403; any other bad field 400.
Answer add_score(Scores& scores, std::string_view body, std::string_view token);
Answer display(Scores& scores, std::string_view body, std::string_view token);

// The HTTP side: POST /Cinderholt/addscore.php and /Cinderholt/display.php; a body over max_body_bytes is
// 413.
class Server {
public:
    Server(Scores& scores, std::string token);
    ~Server();
    // Binds to host and port (0: a free port) and returns the port, or -1.
    int bind(const std::string& host, int port);
    void listen();  // serves until stop()
    void start();   // serves on a thread of its own
    void stop();

private:
    Scores& scores_;
    std::string token_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
};

// A token the server accepts: nine decimal digits.
bool valid_token(std::string_view token);

}  // namespace cinder::board
