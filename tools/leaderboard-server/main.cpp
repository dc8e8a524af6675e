// leaderboard-server [--host H] [--port N] [--db FILE] [--token-file FILE] [limits]: serves the game's
// leaderboard until SIGINT or SIGTERM. The token is the build's leaderboard token unless a file gives another
// (its first line, nine digits).
// leaderboard-server remove --db FILE [--name NAME] [--from TIME] [--to TIME]: deletes rows and lists them.
#include <signal.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "build_settings.hpp"
#include "tools/leaderboard-server/board.hpp"

namespace {
constexpr const char* default_host = "127.0.0.1";
constexpr int default_port = 8088;
constexpr const char* default_db = "leaderboard.sqlite";

int usage() {
    std::fprintf(stderr,
                 "usage: leaderboard-server [--host H] [--port N] [--db FILE] [--token-file FILE]\n"
                 "         [--request-timeout S] [--idle-timeout S] [--max-connections N]\n"
                 "         [--max-per-address N] [--submits-per-address N] [--submits-per-name N]\n"
                 "         [--max-score N]\n"
                 "       leaderboard-server remove --db FILE [--name NAME] [--from TIME] [--to TIME]\n"
                 "         (TIME: YYYY-MM-DD[THH:MM[:SS]] in UTC, or Unix seconds)\n");
    return 2;
}

// A whole number from `lowest` to `highest`, or nullopt.
std::optional<long long> number(const std::string& s, long long lowest, long long highest) {
    // Only bare digits pass, so "-5", "+5" and " 5" are refused. The 18-digit cap keeps std::stoll
    // from throwing: the largest value left, 999999999999999999, still fits a long long.
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long n = std::stoll(s);
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

// Unix seconds of a UTC date and time as SQLite reads one, or of plain digits; nullopt for anything else.
std::optional<long long> moment(const std::string& s) {
    // Digits are tried first, so "2024" means 2024 seconds after the epoch and not the year.
    if (auto n = number(s, 0, LLONG_MAX)) return n;
    sqlite3* db = nullptr;
    std::optional<long long> at;
    sqlite3_stmt* st = nullptr;
    // A throwaway in-memory database lends its date parser; no table is needed.
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT unixepoch(?1)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, s.c_str(), -1, SQLITE_TRANSIENT);
        // unixepoch gives NULL for text it cannot read, and reading NULL as an integer would give
        // 0, a valid time. The type check keeps such text a nullopt.
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER)
            at = sqlite3_column_int64(st, 0);
    }
    // The statement must go before its connection, or sqlite3_close refuses with SQLITE_BUSY. Both
    // calls accept null, so they also serve the paths where opening or preparing failed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return at;
}

std::string utc(long long at) {
    char text[32];
    const time_t t = static_cast<time_t>(at);
    tm parts{};
    // The fields come out in UTC, which the Z in the format relies on: 0 prints as
    // 1970-01-01T00:00:00Z.
    gmtime_r(&t, &parts);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

int remove_rows(int argc, char** argv) {
    // Stays empty without --db: unlike serving, removal has no default file and ends in the usage
    // text.
    std::string db;
    std::optional<std::string> name;
    std::optional<long long> from, to;
    // argv[1] is the word "remove", so the flag and value pairs start at 2. The second ++i below
    // steps over the value.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--db") {
            db = value;
        } else if (arg == "--name") {
            name = value;
        } else if (arg == "--from" || arg == "--to") {
            const std::optional<long long> at = moment(value);
            if (!at) {
                std::fprintf(stderr, "leaderboard-server: not a time: %s\n", value.c_str());
                return 2;
            }
            (arg == "--from" ? from : to) = at;
        } else {
            return usage();
        }
    }
    if (db.empty() || (!name && !from && !to)) return usage();  // never the whole board by mistake
    cinder::board::Scores scores;
    std::string error;
    if (!scores.open(db, &error)) {
        std::fprintf(stderr, "leaderboard-server: %s: %s\n", db.c_str(), error.c_str());
        return 1;
    }
    const auto removed = scores.remove(name, from, to);
    // A null result is a database failure. An empty list is a success that prints "removed 0 rows"
    // and exits with 0.
    if (!removed) {
        std::fprintf(stderr, "leaderboard-server: %s: cannot remove the rows\n", db.c_str());
        return 1;
    }
    for (const cinder::board::Row& r : *removed)
        std::printf("%s\t%lld\t%s\n", utc(r.at).c_str(), r.score, r.name.c_str());
    std::printf("removed %zu rows\n", removed->size());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // The word counts only as the first argument; further on it would be read as a flag.
    if (argc > 1 && std::string(argv[1]) == "remove") return remove_rows(argc, argv);
    std::string host = default_host, db = default_db, token = cinder::settings::leaderboard_token;
    int port = default_port;
    cinder::board::Limits limits;
    // Options that are plain counts, each with the field it fills and its accepted range. Zero is
    // allowed just for the two submit rates, where it lifts the limit. Every upper bound fits an
    // int, so the cast in the loop loses nothing.
    const struct {
        const char* flag;
        int* value;
        long long lowest, highest;
    } counts[] = {
        {"--request-timeout", &limits.request_seconds, 1, 3600},
        {"--idle-timeout", &limits.idle_seconds, 1, 3600},
        {"--max-connections", &limits.max_connections, 1, 100000},
        {"--max-per-address", &limits.max_per_address, 1, 100000},
        {"--submits-per-address", &limits.submits_per_address, 0, 1000000},
        {"--submits-per-name", &limits.submits_per_name, 0, 1000000},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        bool counted = false;
        for (const auto& c : counts) {
            if (arg != c.flag) continue;
            const auto n = number(value, c.lowest, c.highest);
            if (!n) return usage();
            *c.value = static_cast<int>(*n);
            counted = true;
        }
        // The match was made in the inner loop, so the outer one has to be told to skip the flags
        // below.
        if (counted) continue;
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            // Port 0 is accepted and lets bind pick a free one.
            const auto n = number(value, 0, 65535);
            if (!n) return usage();
            port = static_cast<int>(*n);
        } else if (arg == "--max-score") {
            // A bound of 0 can be set, but "no bound" cannot be typed, since number() takes no
            // sign; it is what remains when the flag is absent.
            const auto n = number(value, 0, 999999999999999);
            if (!n) return usage();
            limits.max_score = *n;
        } else if (arg == "--db") {
            db = value;
        } else if (arg == "--token-file") {
            std::ifstream in(value);
            // An empty file fails here. A blank first line does not; it leaves an empty token for
            // the digit check after the loop. The trimming below lets a line ending in CRLF pass.
            if (!in || !std::getline(in, token)) {
                std::fprintf(stderr, "leaderboard-server: cannot read the token file\n");
                return 1;
            }
            while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
        } else {
            return usage();
        }
    }
    if (!cinder::board::valid_token(token)) {
        std::fprintf(stderr, "leaderboard-server: the token must be nine decimal digits\n");
        return 1;
    }
    cinder::board::Scores scores;
    std::string error;
    if (!scores.open(db, &error)) {
        std::fprintf(stderr, "leaderboard-server: %s: %s\n", db.c_str(), error.c_str());
        return 1;
    }
    // The server's threads inherit a mask with the stop signals blocked; this thread waits for them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // This must come before server.start(), because a thread takes its mask from the one that
    // creates it. A signal that arrives during startup stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // The server keeps a reference to scores, so scores is declared first and thereby destroyed
    // last.
    cinder::board::Server server(scores, token, limits);
    const int bound = server.bind(host, port);
    if (bound < 0 || !server.start()) {
        std::fprintf(stderr, "leaderboard-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Shows the port really bound, which differs from the one asked for when that was 0.
    std::printf("leaderboard-server: listening on http://%s:%d\n", host.c_str(), bound);
    // Output to a pipe or file is buffered in full, and the process now sleeps in sigwait, so a
    // waiting parent would not see the line without this.
    std::fflush(stdout);
    int caught = 0;
    sigwait(&stop_signals, &caught);
    server.stop();
    return 0;
}
