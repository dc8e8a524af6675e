// A wave room with the player firing the ten-pellet weapon for 30 seconds of game time at the highest
// effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/harness.hpp"

using namespace cinder;

namespace {

// One iteration runs 30 * 30 = 900 steps, so the three iterations registered below time 2700.
constexpr int steps_per_second = 30;
constexpr int seconds = 30;
constexpr int fire_key = 96;

// Only h.step() lies between the two clock readings. Loading the room, setting globals and
// counting instances stay out of the mean.
void firing_in_wave_room(benchmark::State& state) {
    HarnessOptions o;
    o.draw = false;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    double total_us = 0, steps = 0;
    int most = 0;
    for (auto _ : state) {
        // Set again in each iteration and before h.room, so whatever the room reads while it is
        // being made already sees these values.
        h.world().globals().set("equipedweapon", Value(4));
        h.world().globals().set("effectsq", Value(2));
        h.world().globals().set("dialog", Value(550));
        h.room("room2");
        Instance* player = first_by_name("objplayer");
        if (!player) {
            state.SkipWithError("room2 holds no objplayer");
            return;
        }
        player->set_var("nammo", Value(1e9));
        h.key_down(fire_key);
        for (int k = 0; k < seconds * steps_per_second; ++k) {
            auto t0 = std::chrono::steady_clock::now();
            h.step();
            total_us +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            ++steps;
            // Read after the clock has stopped; the peak covers all iterations, not just the last.
            most = std::max(most, h.world().instance_count());
        }
        h.key_up(fire_key);
    }
    // The floor of 1 avoids dividing by zero when no step was counted.
    state.counters["mean_step_us"] = total_us / std::max(1.0, steps);
    state.counters["max_instances"] = most;
}
BENCHMARK(firing_in_wave_room)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
