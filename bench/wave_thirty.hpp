// The busiest moment of play, wave 30 against a full fortress, as the benchmarks set it up and keep it, and
// the per-step timings they report (mean, 99th percentile, worst) from one run.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "defences/fortresspieces.hpp"
#include "defences/objbarikada.hpp"
#include "defences/objtower.hpp"
#include "enemies/objpesak.hpp"
#include "enemies/objwavescontrol.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/geometry.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder::bench {

constexpr int carnager = 4;
constexpr int wave = 30;
constexpr int soldiers = 4;
constexpr int wolf = 2, guard_tower = 2;
// All five wave maps are 2560 by 1920; room3 and room5 hold the most placed objects (182) and torches (8).
constexpr const char* wave_map = "room3";
constexpr double wave_map_choice = 3;  // the camp's `chosenmap` for it
// The fortress as the editor leaves it: eight barricades in a ring round the figure, four towers outside it
// on the diagonals, offsets measured from the figure to the piece's place.
constexpr double barricade_ring = 140, tower_ring = 290;

// The process's peak resident size so far.
inline double peak_rss_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// What the process holds resident now.
inline double resident_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Per-step timings in microseconds.
struct Timings {
    std::vector<double> us;
    template <class F>
    void time(F&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    double mean_ms() const {
        double s = 0;
        for (double v : us) s += v;
        return us.empty() ? 0 : s / us.size() / 1000;
    }
    // Nearest rank.
    double percentile_ms(double p) const {
        if (us.empty()) return 0;
        std::vector<double> v = us;
        const size_t k = std::min(v.size() - 1, size_t(std::ceil(p / 100 * v.size())) - 1);
        std::nth_element(v.begin(), v.begin() + k, v.end());
        return v[k] / 1000;
    }
    double worst_ms() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()) / 1000; }
    void report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "mean_ms"] = mean_ms();
        state.counters[prefix + "p99_ms"] = percentile_ms(99);
        state.counters[prefix + "worst_ms"] = worst_ms();
    }
};

// The slots the fortress editor writes when each piece is dropped: the offset from the figure to the piece,
// and for a barricade the facing code of the direction from the piece to the figure.
inline void lay_out_fortress(GameState& g) {
    for (int n = 1; n <= barricade_slot_count; ++n) {
        const double a = (n - 1) * 45 * pi / 180;
        const double px = barricade_ring * std::cos(a), py = barricade_ring * std::sin(a);  // piece - figure
        BarricadeSlot s = g.barricade_slot(n);
        s.x = -px;
        s.y = -py;
        s.used = 1;
        s.smer = FortressPiece::facing_code(point_direction(px, py, 0, 0));
    }
    for (int n = 1; n <= tower_slot_count; ++n) {
        const double a = (45 + (n - 1) * 90) * pi / 180;
        TowerSlot s = g.tower_slot(n);
        s.x = -tower_ring * std::cos(a);
        s.y = -tower_ring * std::sin(a);
        s.used = 1;
    }
}

// Wave 30 on the wave map with the whole fortress, four soldiers, the wolf and every effect at its highest;
// the player holds the ten-pellet weapon's trigger.
inline objplayer* start_wave_thirty(World& w) {
    GameState& g = gs();
    g.equipedweapon = carnager;
    g.effectsq = 2;
    g.shadowsq = 2;
    g.dialog = wave_game_mode;
    g.typstromu = 2;
    g.tower = guard_tower;
    g.tower2have = 1;
    g.pet = wolf;
    g.pet2have = 1;
    lay_out_fortress(g);
    w.start_room(wave_map);
    g.vlna = wave;
    g.vlnaenemies = wave_quota(wave);
    objplayer* player = first<objplayer>();
    player->nammo = 1e9;
    player->zivot = player->maxzivot = 1e12;
    w.input().key_down(fire_key);
    return player;
}

// The busiest moment of wave 30: its whole quota alive at once, four soldiers, and every piece of the
// fortress standing. The wave's count is held so the break never comes.
inline void keep_wave_thirty(World& w, const objplayer& player) {
    GameState& g = gs();
    g.vlna = wave;
    g.enemiesspawned = 0;
    const TypeId zombie = type_id<objzombie>();
    while (w.count(zombie) < wave_quota(wave)) {
        const double zx = random_range(200, w.room_width() - 200);
        const double zy = random_range(200, w.room_height() - 200);
        Instance* z = w.create(zombie, zx, zy);
        if (!w.place_free_of_solids(*z, z->x, z->y)) w.destroy(*z);
    }
    while (count<objpesak>() < soldiers)
        instance_create<objpesak>(player.x + random_range(-150, 150), player.y + 120);
    each<objtower>([](objtower& t) { t.zivot = t.maxzivot; });
    each<objbarikada0>([](Barricade& b) { b.zivot = 10; });
    each<objbarikada90>([](Barricade& b) { b.zivot = 10; });
    each<objbarikada180>([](Barricade& b) { b.zivot = 10; });
    each<objbarikada270>([](Barricade& b) { b.zivot = 10; });
}

inline int fortress_pieces() {
    return count<objtower>() + count<objbarikada0>() + count<objbarikada90>() + count<objbarikada180>() +
           count<objbarikada270>();
}

}  // namespace cinder::bench
