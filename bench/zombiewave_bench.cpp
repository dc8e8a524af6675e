// Wave 30 on a wave map: 300 zombies chasing the player and four foot soldiers round the trees and obstacles
// while he fires the ten-pellet weapon, effects at their highest. The horde is topped up to 300 and the
// soldiers to four between steps, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "platform/harness.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

constexpr int horde = 300;
constexpr int steps = 300;
constexpr int fire_key = 96;
constexpr int soldiers = 4;

void top_up(World& w, TypeId zombie, int zombies = horde) {
    while (w.count(zombie) < zombies) {
        const double zx = random_range(200, w.room_width() - 200);
        const double zy = random_range(200, w.room_height() - 200);
        Instance* z = w.create(zombie, zx, zy);
        if (!w.place_free_of_solids(*z, z->x, z->y)) w.destroy(*z);
    }
}

void top_up_soldiers(World& w, TypeId soldier, const Instance& player) {
    while (w.count(soldier) < soldiers) w.create(soldier, player.x + random_range(-150, 150), player.y + 120);
}

// With `defended`, four guard towers on the fortress slots and a wolf at the player's side.
void run_horde(benchmark::State& state, bool defended) {
    HarnessOptions o;
    o.draw = state.range(0) != 0;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    const TypeId zombie = type_by_name("objzombie"), soldier = type_by_name("objpesak");
    double total_us = 0, n = 0;
    for (auto _ : state) {
        h.world().globals().set("equipedweapon", Value(4));
        h.world().globals().set("effectsq", Value(2));
        h.world().globals().set("shadowsq", Value(2));
        h.world().globals().set("dialog", Value(550));
        h.world().globals().set("typstromu", Value(2));
        h.world().globals().set("tower", Value(defended ? 2 : 0));
        h.world().globals().set("pet", Value(defended ? 2 : 0));
        for (int n = 1; n <= 4; ++n) {
            const std::string slot = "tower" + std::to_string(n);
            h.world().globals().set(slot + "used", Value(defended ? 1 : 0));
            h.world().globals().set(slot + "x", Value(n % 2 ? 250 : -250));
            h.world().globals().set(slot + "y", Value(n <= 2 ? 200 : -200));
        }
        h.room("room3");
        h.world().globals().set("vlna", Value(30));
        Instance* player = first_by_name("objplayer");
        player->set_var("nammo", Value(1e9));
        player->set_var("zivot", Value(1e12));
        h.key_down(fire_key);
        for (int k = 0; k < steps; ++k) {
            h.world().globals().set("vlna", Value(30));
            top_up(h.world(), zombie);
            top_up_soldiers(h.world(), soldier, *player);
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

void wave_thirty_horde(benchmark::State& state) { run_horde(state, false); }
void wave_thirty_defended(benchmark::State& state) { run_horde(state, true); }
// 0: logic only; 1: with the drawing of each step.
BENCHMARK(wave_thirty_horde)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(wave_thirty_defended)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int mines = 10;
constexpr const char* barricade_types[4] = {"objbarikada0", "objbarikada90", "objbarikada180",
                                            "objbarikada270"};

// The same horde against a full fortress layout of eight barricades, two of each facing, and ten mines laid
// round the player; between steps, outside the timing, the barricades are kept standing and the spent mines
// laid again.
void wave_thirty_fortified(benchmark::State& state) {
    HarnessOptions o;
    o.draw = state.range(0) != 0;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    const TypeId zombie = type_by_name("objzombie");
    const TypeId mine = type_by_name("objmina");
    double total_us = 0, n = 0;
    for (auto _ : state) {
        Globals& g = h.world().globals();
        g.set("equipedweapon", Value(4));
        g.set("effectsq", Value(2));
        g.set("shadowsq", Value(2));
        g.set("dialog", Value(550));
        g.set("typstromu", Value(2));
        const double offsets[8][3] = {{0, 120, -40},  {0, 120, 40},  {1, 40, 130},  {1, -40, 130},
                                      {2, -120, -40}, {2, -120, 40}, {3, 40, -130}, {3, -40, -130}};
        for (int k = 0; k < 8; ++k) {
            const std::string slot = "barricade" + std::to_string(k + 1);
            g.set(slot + "used", Value(1));
            g.set(slot + "smer", Value(offsets[k][0]));
            g.set(slot + "x", Value(offsets[k][1]));
            g.set(slot + "y", Value(offsets[k][2]));
        }
        h.room("room3");
        g.set("vlna", Value(30));
        Instance* player = first_by_name("objplayer");
        player->set_var("nammo", Value(1e9));
        player->set_var("zivot", Value(1e12));
        h.key_down(fire_key);
        for (int k = 0; k < steps; ++k) {
            g.set("vlna", Value(30));
            top_up(h.world(), zombie);
            for (const char* t : barricade_types)
                h.world().each(type_by_name(t), [](Instance& b) { b.set_var("zivot", Value(10)); });
            while (h.world().count(mine) < mines) {
                const double a = random(360) * 3.14159265 / 180;
                h.world().create(mine, player->x + 220 * std::cos(a), player->y + 220 * std::sin(a));
            }
            auto t0 = std::chrono::steady_clock::now();
            h.step();
            total_us +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            ++n;
        }
        h.key_up(fire_key);
    }
    state.counters["mean_step_ms"] = total_us / std::max(1.0, n) / 1000;
    state.counters["barricades"] = [&] {
        int c = 0;
        for (const char* t : barricade_types) c += count_by_name(t);
        return c;
    }();
}
BENCHMARK(wave_thirty_fortified)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The step with hordes of 250 to 2000 zombies (and the four soldiers) chasing the firing player. Each size
// is timed beside a horde half its size, and each doubling may make the step at most 2.2 times slower, so
// the step grows with the horde and no faster; a run over the bound fails.
constexpr double doubling_bound = 2.2;
constexpr int horde_warm_steps = 30;
constexpr int horde_steps = 150;
constexpr int horde_rounds = 3;  // the quickest round of each counts, so a busy moment elsewhere tells less

// The thread's processor time: what a step costs, less the waits for a core on a busy machine.
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The mean step in milliseconds of processor time over `horde_steps` steps with the horde kept at `zombies`.
double mean_step_with_horde(int zombies, std::string& error) {
    Harness h(logic_only());
    if (!h.ok()) {
        error = h.error();
        return 0;
    }
    const TypeId zombie = type_by_name("objzombie"), soldier = type_by_name("objpesak");
    Globals& g = h.world().globals();
    g.set("equipedweapon", Value(4));
    g.set("dialog", Value(550));
    g.set("typstromu", Value(2));
    h.room("room3");
    Instance* player = first_by_name("objplayer");
    player->set_var("nammo", Value(1e9));
    player->set_var("zivot", Value(1e12));
    h.key_down(fire_key);
    double total_us = 0;
    for (int k = 0; k < horde_warm_steps + horde_steps; ++k) {
        g.set("vlna", Value(30));
        top_up(h.world(), zombie, zombies);
        top_up_soldiers(h.world(), soldier, *player);
        const double t0 = thread_cpu_us();
        h.step();
        if (k >= horde_warm_steps) total_us += thread_cpu_us() - t0;
    }
    return total_us / horde_steps / 1000;
}

void horde_doubling(benchmark::State& state) {
    const int zombies = int(state.range(0));
    double full = 1e300, half = 1e300;
    for (auto _ : state)
        for (int r = 0; r < horde_rounds; ++r) {
            std::string error;
            half = std::min(half, mean_step_with_horde(zombies / 2, error));
            full = std::min(full, mean_step_with_horde(zombies, error));
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
    const double ratio = full / std::max(1e-9, half);
    state.counters["step_ms"] = full;
    state.counters["half_horde_step_ms"] = half;
    state.counters["doubling"] = ratio;
    if (ratio > doubling_bound)
        state.SkipWithError(("doubling the horde from " + std::to_string(zombies / 2) + " made the step " +
                             std::to_string(ratio) + " times slower (" + std::to_string(half) + " to " +
                             std::to_string(full) + " ms), over the bound of " +
                             std::to_string(doubling_bound))
                                .c_str());
}
BENCHMARK(horde_doubling)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
