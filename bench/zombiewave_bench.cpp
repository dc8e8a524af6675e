// Wave 30 on a wave map: 300 zombies chasing the player round the trees and obstacles while he fires the
// ten-pellet weapon, effects at their highest. The horde is topped up to 300 between steps, outside the
// timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/harness.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

constexpr int horde = 300;
constexpr int steps = 300;
constexpr int fire_key = 96;

void top_up(World& w, TypeId zombie) {
    while (w.count(zombie) < horde) {
        Instance* z = w.create(zombie, random_range(200, w.room_width() - 200),
                               random_range(200, w.room_height() - 200));
        if (!w.place_free_of_solids(*z, z->x, z->y)) w.destroy(*z);
    }
}

void wave_thirty_horde(benchmark::State& state) {
    HarnessOptions o;
    o.draw = state.range(0) != 0;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    const TypeId zombie = type_by_name("objzombie");
    double total_us = 0, n = 0;
    for (auto _ : state) {
        h.world().globals().set("equipedweapon", Value(4));
        h.world().globals().set("effectsq", Value(2));
        h.world().globals().set("shadowsq", Value(2));
        h.world().globals().set("dialog", Value(550));
        h.world().globals().set("typstromu", Value(2));
        h.room("room3");
        h.world().globals().set("vlna", Value(30));
        Instance* player = first_by_name("objplayer");
        player->set_var("nammo", Value(1e9));
        player->set_var("zivot", Value(1e12));
        h.key_down(fire_key);
        for (int k = 0; k < steps; ++k) {
            h.world().globals().set("vlna", Value(30));
            top_up(h.world(), zombie);
            auto t0 = std::chrono::steady_clock::now();
            h.step();
            total_us +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            ++n;
        }
        h.key_up(fire_key);
    }
    state.counters["mean_step_ms"] = total_us / std::max(1.0, n) / 1000;
}
// 0: logic only; 1: with the drawing of each step.
BENCHMARK(wave_thirty_horde)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
