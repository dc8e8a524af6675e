// leaderboard-server [--host H] [--port N] [--db FILE] [--token-file FILE]: serves the game's leaderboard.
// The token is the build's leaderboard token unless a file gives another (its first line, nine digits).
#include <cstdio>
#include <fstream>
#include <string>

#include "build_settings.hpp"
#include "tools/leaderboard-server/board.hpp"

namespace {
// Reads the options, then works in a fixed order: check the token, open the score database, bind
// the port, serve. A failure before serving writes one line to standard error and exits with 1,
// while a malformed command line exits with 2. The defaults below stand for whatever the command
// line leaves out.
constexpr const char* default_host = "127.0.0.1";
constexpr int default_port = 8088;
constexpr const char* default_db = "leaderboard.sqlite";

int usage() {
    std::fprintf(stderr, "usage: leaderboard-server [--host H] [--port N] [--db FILE] [--token-file FILE]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string host = default_host, db = default_db, token = cinder::settings::leaderboard_token;
    int port = default_port;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a last argument standing alone is a usage error whatever
        // it says.
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            // stoi throws on text that starts with no number and on a number too large for an int;
            // both end as a usage error.
            try {
                port = std::stoi(value);
            } catch (...) {
                return usage();
            }
        } else if (arg == "--db") {
            db = value;
        } else if (arg == "--token-file") {
            std::ifstream in(value);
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
    // Declared before the server, which keeps a reference to it, so that it is destroyed after the
    // server.
    cinder::board::Scores scores;
    std::string error;
    if (!scores.open(db, &error)) {
        std::fprintf(stderr, "leaderboard-server: %s: %s\n", db.c_str(), error.c_str());
        return 1;
    }
    cinder::board::Server server(scores, token);
    const int bound = server.bind(host, port);
    if (bound < 0) {
        std::fprintf(stderr, "leaderboard-server: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Shows the bound port, not the requested one: with --port 0 this line tells which port was
    // chosen. The flush gets it out before listen() blocks.
    std::printf("leaderboard-server: listening on http://%s:%d\n", host.c_str(), bound);
    std::fflush(stdout);
    server.listen();
    return 0;
}
