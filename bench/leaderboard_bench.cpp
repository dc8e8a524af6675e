// The leaderboard server program answering one score request at a time on a fresh connection, with no other
// connection open and with 200 held open by peers that trickle a request's head or only wait (from 50
// loopback addresses, four each, within the per-address cap). Reports the mean and the slowest answer. A
// fixed count of requests: each leaves a closed connection waiting out its time, and loopback has only so
// many ports.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/tools/board_process.hpp"

using namespace cinder::board_peers;

namespace {

void BM_LeaderboardScoreWithHeldConnections(benchmark::State& state) {
    // No rate limit here: every request is the same client's.
    ServerProcess server({"--request-timeout", "600", "--idle-timeout", "600", "--submits-per-address", "0",
                          "--submits-per-name", "0"});
    if (server.port() <= 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    const std::string slow = fixture("slow-head.http");
    std::vector<std::unique_ptr<Peer>> held;
    for (int i = 0; i < state.range(0); ++i) {
        held.push_back(std::make_unique<Peer>(server.port(), address_of(1, i)));
        if (i % 2 == 0) held.back()->send(slow.substr(0, 4));
    }
    double slowest_ms = 0;
    long long score = 0, failed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const Reply r = post(server.port(), add_path, submit("Bench", ++score));
        slowest_ms =
            std::max(slowest_ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        failed += r.status != 200;
    }
    long long still_open = 0;
    for (auto& p : held) still_open += p->open_now();
    state.counters["slowest_ms"] = slowest_ms;
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["held_open"] = static_cast<double>(still_open);
    server.stop();
}
BENCHMARK(BM_LeaderboardScoreWithHeldConnections)
    ->Arg(0)
    ->Arg(200)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
