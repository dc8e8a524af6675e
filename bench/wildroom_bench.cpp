// Ten minutes of game time in the largest wild room at the highest fog and effects: the mean step, and the
// instance count after the first minute (it must stay flat: clouds end past the room, motes are held at 80).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/harness.hpp"

using namespace cinder;

namespace {

constexpr int steps_per_second = 30;
constexpr int minutes = 10;
// 10 * 60 * 30 = 18000 steps in an iteration, of which the first 1800 make up the first minute.
constexpr int steps = minutes * 60 * steps_per_second;
constexpr int first_minute = 60 * steps_per_second;
constexpr const char* largest_wild_room = "wildroom5";

void ten_minutes_in_the_wild(benchmark::State& state) {
    HarnessOptions o;
    o.draw = false;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    double total_us = 0, counted = 0, worst_us = 0;
    // low starts at 2^30, far above a real instance count, so the first sample replaces it; the
    // highs start at 0 for the same reason.
    int low = 1 << 30, high = 0, at_minute = 0, at_end = 0, clouds_high = 0;
    for (auto _ : state) {
        h.world().globals().set("fogq", Value(2));
        h.world().globals().set("effectsq", Value(2));
        h.world().globals().set("dialog", Value(200));
        h.room(largest_wild_room);
        for (int k = 0; k < steps; ++k) {
            auto t0 = std::chrono::steady_clock::now();
            h.step();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            total_us += us;
            // The worst step is taken over all iterations and includes the first minute, unlike
            // the instance figures below.
            worst_us = std::max(worst_us, us);
            ++counted;
            // Steps 0 to 1799 are timed but not sampled, which leaves the filling of the room out
            // of the low and high counts. The first sample is k = 1800.
            if (k < first_minute) continue;
            const int n = h.world().instance_count();
            // Overwritten in each iteration, as at_end is, so both counters report the last run,
            // while low, high and clouds_high span all runs.
            if (k == first_minute) at_minute = n;
            low = std::min(low, n);
            high = std::max(high, n);
            clouds_high = std::max(clouds_high, count_by_name("objmlha"));
        }
        at_end = h.world().instance_count();
    }
    // Three iterations of 18000 steps make this a mean over 54000 steps.
    state.counters["mean_step_us"] = total_us / std::max(1.0, counted);
    state.counters["worst_step_us"] = worst_us;
    state.counters["instances_at_1min"] = at_minute;
    state.counters["instances_at_10min"] = at_end;
    state.counters["instances_min_after_1min"] = low;
    state.counters["instances_max_after_1min"] = high;
    state.counters["clouds_max"] = clouds_high;
}
BENCHMARK(ten_minutes_in_the_wild)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
