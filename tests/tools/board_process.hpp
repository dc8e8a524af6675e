// The real leaderboard server program on a free loopback port, and raw TCP peers that speak to it byte by
// byte from any loopback address: for the server's tests and its benchmark.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.hpp"

namespace cinder::board_peers {

using namespace std::chrono_literals;

inline const std::string form = "application/x-www-form-urlencoded";

inline std::string name_field(const std::string& name) { return percent_encode(base64_encode(name)); }

using Clock = std::chrono::steady_clock;

inline const std::string fixtures = std::string(CINDER_FIXTURE_DIR) + "/leaderboard/";
inline const std::string fixture_token = "246813579";  // the one in the fixtures and their token file
constexpr auto answer_ceiling = 20s;                   // generous: the machine may be busy
constexpr const char* add_path = "/Cinderholt/addscore.php";
constexpr const char* list_path = "/Cinderholt/display.php";

inline std::string fixture(const std::string& name) {
    std::ifstream in(fixtures + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The server program on a free loopback port with the fixtures' token; stop() ends it as an operator would.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {CINDER_LEADERBOARD_SERVER_TOOL, "--port", "0", "--token-file", fixtures + "token"});
        if (std::find(args.begin(), args.end(), "--db") == args.end())
            args.insert(args.end(), {"--db", ":memory:"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        close(out[1]);
        // It prints its address once it listens.
        std::string said;
        const std::string mark = "listening on http://127.0.0.1:";
        for (auto until = Clock::now() + 60s;
             pid_ > 0 && Clock::now() < until && said.find('\n') == std::string::npos;) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            said.append(buf, static_cast<size_t>(n));
        }
        close(out[0]);
        if (const size_t at = said.find(mark); at != std::string::npos)
            port_ = std::atoi(said.c_str() + at + mark.size());
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Sends SIGTERM and returns the exit status (-1 for a crash or a signal).
    int stop() {
        int status = 0;
        kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int port() const { return port_; }
    // The most memory it has held, in KiB.
    long peak_kib() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return -1;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

struct Reply {
    int status = 0;  // 0: no answer came
    std::string head, body;
};

// One TCP connection to the server from a loopback address of the test's choosing (all of 127.0.0.0/8 is this
// machine), sending bytes as the test says.
class Peer {
public:
    Peer(int port, const std::string& from = "127.0.0.1") {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in here{}, there{};
        here.sin_family = there.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &here.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &there.sin_addr);
        there.sin_port = htons(static_cast<uint16_t>(port));
        const int late = 1;  // the port is chosen at connect, which is quick among many closed connections
        setsockopt(fd_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
        connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&here), sizeof here) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&there), sizeof there) == 0;
    }
    ~Peer() { close(fd_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    // The server's answer, read until its body is whole, the server closes, or the ceiling passes.
    Reply answer(std::chrono::milliseconds ceiling = answer_ceiling) {
        std::string got;
        size_t end = std::string::npos, length = 0;
        for (auto until = Clock::now() + ceiling; Clock::now() < until;) {
            if (end != std::string::npos && got.size() >= end + 4 + length) break;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            if (end == std::string::npos && (end = got.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = got.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(got.substr(at + 16));
            }
        }
        Reply r;
        if (end == std::string::npos || got.rfind("HTTP/1.1 ", 0) != 0) return r;
        r.status = std::atoi(got.c_str() + 9);
        r.head = got.substr(0, end);
        r.body = got.substr(end + 4, length);
        return r;
    }
    // Whether the server has closed this connection by `until`; what it sends before is read and dropped.
    bool closed_by(Clock::time_point until) {
        do {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, Clock::now() < until ? 50 : 0) <= 0) continue;
            char buf[4096];
            if (recv(fd_, buf, sizeof buf, MSG_DONTWAIT) <= 0) return true;
        } while (Clock::now() < until);
        return false;
    }
    // Open at this moment: the server has neither closed it nor sent anything.
    bool open_now() {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 0) == 0;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

inline std::string request(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + form +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
inline std::string submit(const std::string& name, long long score) {
    return "name=" + name_field(name) + "&score=" + std::to_string(score) + "&hash=" + fixture_token;
}
inline Reply post(int port, const std::string& path, const std::string& body,
                  const std::string& from = "127.0.0.1") {
    Peer p(port, from);
    p.send(request(path, body));
    return p.answer();
}
inline Reply raw(int port, const std::string& bytes) {
    Peer p(port);
    p.send(bytes);
    return p.answer();
}
// The board as the game reads it.
inline std::string board_of(int port) {
    return post(port, list_path, "name=cGxheWVy&no_lines=100&hash=" + fixture_token).body;
}
// The address of the n-th of many peers, four to an address, from 127.0.<net>.1 on.
inline std::string address_of(int net, int n) {
    return "127.0." + std::to_string(net) + "." + std::to_string(1 + n / 4);
}

}  // namespace cinder::board_peers
