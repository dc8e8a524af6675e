// The leaderboard server: the two requests the game sends, checked and answered, with the scores kept in
// SQLite. A reference host and the game's test peer; it is not part of the game.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct MHD_Daemon;
struct MHD_Connection;

namespace cinder::board {

inline constexpr size_t max_body_bytes = 4096;
inline constexpr size_t max_name_chars = 10;  // the longest name the game gives a player
inline constexpr int max_rows = 100;          // the most rows one list request may ask for

struct Answer {
    int status = 200;
    std::string body;
    int retry_after = 0;  // seconds, for a refusal that time lifts
};

// One stored score, with when it came (Unix seconds).
struct Row {
    std::string name;
    long long score = 0;
    long long at = 0;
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
    // Deletes the rows of `name` (when given) that came at or after `from` and before `to` (when given) and
    // returns them; nullopt when the database fails.
    std::optional<std::vector<Row>> remove(const std::optional<std::string>& name,
                                           std::optional<long long> from, std::optional<long long> to);

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
};

class RateLimit;

// The two requests, on their raw form bodies. A wrong or missing token is 403; any other bad field 400, and
// so is a score above `max_score` (when not negative); a name over its rate (when one is given) 429.
Answer add_score(Scores& scores, std::string_view body, std::string_view token, long long max_score = -1,
                 RateLimit* per_name = nullptr);
Answer display(Scores& scores, std::string_view body, std::string_view token);

// At most `per_minute` events for one key in any minute on average, with a burst of as many: a bucket per key
// that refills over the minute. Zero lets everything through. Safe to use from several threads at once.
class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimit(int per_minute) : per_minute_(per_minute) {}
    // Takes one from the key's bucket and returns 0, or returns the seconds until the bucket has one again.
    int take(const std::string& key, Clock::time_point now);

private:
    struct Bucket {
        double left;
        Clock::time_point at;
    };
    double refilled(const Bucket& b, Clock::time_point now) const;
    int per_minute_;
    std::mutex lock_;
    std::unordered_map<std::string, Bucket> buckets_;
    size_t prune_at_ = 1024;
};

// What the HTTP side tolerates; main.cpp reads each from a command-line option.
struct Limits {
    int request_seconds = 10;      // a request's head and body must all arrive within this
    int idle_seconds = 5;          // a connection that sends or takes nothing for this long is closed
    int max_connections = 512;     // open connections in all
    int max_per_address = 8;       // open connections from one address
    int submits_per_address = 10;  // score requests a minute from one address (0: no limit)
    int submits_per_name = 4;      // stored scores a minute under one name (0: no limit)
    long long max_score = -1;      // the highest score stored (negative: no bound)
};

// The HTTP side: POST /Cinderholt/addscore.php and /Cinderholt/display.php, matched as sent. A body longer
// than max_body_bytes is 413 and a chunked one 411, both before the body is read; two lengths are 400; too
// many score requests 429.
class Server {
public:
    Server(Scores& scores, std::string token, Limits limits = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // Binds to host and port (0: a free port) and returns the port, or -1.
    int bind(const std::string& host, int port);
    bool start();  // serves on a thread of its own until stop()
    void stop();

private:
    // The request being read on a connection, and each open connection with its request's deadline.
    struct Request;
    struct Connection {
        int fd = -1;
        std::string address;  // the rate limit's key for the peer
        std::string uri;      // the current request's target, as sent
        std::optional<std::chrono::steady_clock::time_point> deadline;
    };
    struct Callbacks;  // the daemon's callbacks, in board.cpp
    friend struct Callbacks;
    void arm(MHD_Connection* c, bool on);  // starts or ends the deadline of the connection's request
    void reap();

    Scores& scores_;
    std::string token_;
    Limits limits_;
    RateLimit per_address_, per_name_;
    int listen_fd_ = -1;
    MHD_Daemon* daemon_ = nullptr;

    std::mutex connections_lock_;
    std::unordered_map<MHD_Connection*, Connection> connections_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread reaper_;
};

// A token the server accepts: nine decimal digits.
bool valid_token(std::string_view token);

}  // namespace cinder::board
