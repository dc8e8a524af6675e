// The busiest moments of play, each timed step by step so that the mean and the 99th percentile come from one
// run: wave 30 against a full fortress (logic, then the drawn frame, then the peak memory of a drawn game),
// the fourth dungeon's boss fight and a wild room in its thickest fog. The set-up done between steps (keeping
// the horde, the soldiers and the fortress at strength) stays outside the timing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "defences/fortresspieces.hpp"
#include "defences/objbarikada.hpp"
#include "defences/objtower.hpp"
#include "enemies/objakolyta.hpp"
#include "enemies/objakolytaspells.hpp"
#include "enemies/objpesak.hpp"
#include "enemies/objwavescontrol.hpp"
#include "enemies/objzombie.hpp"
#include "frontend/gamestate.hpp"
#include "frontend/modes.hpp"
#include "platform/geometry.hpp"
#include "platform/harness.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

using namespace cinder;

namespace {

constexpr int fire_key = 96;
constexpr int carnager = 4;
constexpr int wave = 30;
constexpr int soldiers = 4;
constexpr int wolf = 2, guard_tower = 2;
// All five wave maps are 2560 by 1920; room3 and room5 hold the most placed objects (182) and torches (8).
constexpr const char* wave_map = "room3";
// The fortress as the editor leaves it: eight barricades in a ring round the figure, four towers outside it
// on the diagonals, offsets measured from the figure to the piece's place.
constexpr double barricade_ring = 140, tower_ring = 290;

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

double peak_rss_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The slots the fortress editor writes when each piece is dropped: the offset from the figure to the piece,
// and for a barricade the facing code of the direction from the piece to the figure.
void lay_out_fortress(GameState& g) {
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
objplayer* start_wave_thirty(Harness& h) {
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
    h.room(wave_map);
    g.vlna = wave;
    g.vlnaenemies = wave_quota(wave);
    objplayer* player = first<objplayer>();
    player->nammo = 1e9;
    player->zivot = player->maxzivot = 1e12;
    h.key_down(fire_key);
    return player;
}

// The busiest moment of wave 30: its whole quota alive at once, four soldiers, and every piece of the
// fortress standing. The wave's count is held so the break never comes.
void keep_wave_thirty(World& w, const objplayer& player) {
    GameState& g = gs();
    g.vlna = wave;
    g.enemiesspawned = 0;
    const TypeId zombie = type_id<objzombie>();
    while (w.count(zombie) < wave_quota(wave)) {
        Instance* z = w.create(zombie, random_range(200, w.room_width() - 200),
                               random_range(200, w.room_height() - 200));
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

int fortress_pieces() {
    return count<objtower>() + count<objbarikada0>() + count<objbarikada90>() + count<objbarikada180>() +
           count<objbarikada270>();
}

constexpr int wave_steps = 3000;  // a hundred seconds of play

void wave_thirty_full_fortress(benchmark::State& state) {
    Harness h(logic_only());
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    Timings t;
    int pieces = 0;
    for (auto _ : state) {
        objplayer* player = start_wave_thirty(h);
        pieces = fortress_pieces();
        for (int k = 0; k < wave_steps; ++k) {
            keep_wave_thirty(h.world(), *player);
            t.time([&] { h.world().step(); });
        }
        h.key_up(fire_key);
    }
    t.report(state, "step_");
    state.counters["fortress_pieces"] = pieces;
    state.counters["instances"] = h.world().instance_count();
}
BENCHMARK(wave_thirty_full_fortress)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int drawn_warm_steps = 150;  // five seconds: the torches' glows and the horde's blood at full count
constexpr int drawn_steps = 300;

// The same moment drawn on the headless target (SDL's software renderer), the drawing timed apart from the
// step: with the canvas's kept transformed copies off (0) and on (1).
void wave_thirty_drawn(benchmark::State& state) {
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    canvas().keep_transformed_copies(state.range(0) != 0);
    Timings step, draw;
    for (auto _ : state) {
        objplayer* player = start_wave_thirty(h);
        for (int k = 0; k < drawn_warm_steps + drawn_steps; ++k) {
            keep_wave_thirty(h.world(), *player);
            if (k < drawn_warm_steps) {
                h.step();
                continue;
            }
            step.time([&] { h.world().step(); });
            draw.time([&] { h.world().draw(); });
        }
        h.key_up(fire_key);
    }
    canvas().keep_transformed_copies(true);
    step.report(state, "step_");
    draw.report(state, "draw_");
    state.counters["instances"] = h.world().instance_count();
}
BENCHMARK(wave_thirty_drawn)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int memory_steps = 600;      // twenty seconds of the busiest moment
constexpr int memory_draw_every = 10;  // one frame in ten drawn for real

// The peak resident size of a drawn wave-30 game: the wave's textures, the canvas's kept copies and the
// horde's effects at full count. One frame in ten is drawn for real; the others run every draw handler with
// nothing put on the target, so the same textures and copies are made. The figure is the process's peak, so
// run this benchmark alone (--benchmark_filter=wave_thirty_peak_memory).
void wave_thirty_peak_memory(benchmark::State& state) {
    const double before = peak_rss_mb();
    HarnessOptions o;
    o.draw = true;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        objplayer* player = start_wave_thirty(h);
        for (int k = 0; k < memory_steps; ++k) {
            keep_wave_thirty(h.world(), *player);
            if (k % memory_draw_every == 0) {
                h.step();
                ++drawn;
            } else {
                h.step_unshown();
            }
        }
        h.key_up(fire_key);
    }
    state.counters["peak_rss_before_mb"] = before;
    state.counters["peak_rss_mb"] = peak_rss_mb();
    state.counters["drawn_frames"] = drawn;
    state.counters["instances"] = h.world().instance_count();
}
BENCHMARK(wave_thirty_peak_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int fourth_dungeon = 103;
constexpr int fourth_dungeon_trees = 2;  // what the fourth dungeon's button sets before opening the room
constexpr int boss_steps = 3000;
constexpr double stand_off = 200;  // north of the boss, inside the bullets' reach and the spells' range
constexpr double facing_south = 270;

// What the boss did in a fight: summons (each a zombie more than the step before), casts (each a reset of
// the spell timer), and what the player took from the aura, the projectiles and the summoned zombies.
struct BossFight {
    int summons = 0, casts = 0, most_zombies = 0, most_projectiles = 0;
    double player_hurt = 0, boss_hurt = 0;
};

// The fourth dungeon's boss fighting the player: his aura, projectile pairs and summons against the
// ten-pellet weapon aimed at him. Between steps the boss is healed and the player kept standing (hit points
// and armour); the counters show the fight took place.
void dungeon_four_boss_fight(benchmark::State& state) {
    HarnessOptions o = logic_only();
    o.draw = state.range(0) != 0;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    Timings step, draw;
    BossFight f;
    for (auto _ : state) {
        GameState& g = gs();
        g.equipedweapon = carnager;
        g.effectsq = 2;
        g.shadowsq = 2;
        g.dialog = fourth_dungeon;
        g.typstromu = fourth_dungeon_trees;
        h.room("dung4");
        objplayer* player = first<objplayer>();
        objakolyta* boss = first<objakolyta>();
        if (!player || !boss) {
            state.SkipWithError("dung4 has no player or no boss");
            return;
        }
        constexpr double standing = 1e12;
        player->nammo = 1e9;
        player->x = boss->x;
        player->y = boss->y - stand_off;
        player->direction = facing_south;
        h.key_down(fire_key);
        for (int k = 0; k < boss_steps; ++k) {
            boss->zivot = boss->maxzivot;
            player->zivot = player->maxzivot = standing;
            player->armor = 0;
            const int zombies = count<objzombie>();
            const double timer = boss->hodspell;
            step.time([&] { h.world().step(); });
            if (o.draw) draw.time([&] { h.world().draw(); });
            f.summons += count<objzombie>() > zombies;
            f.casts += boss->hodspell < timer;
            f.most_zombies = std::max(f.most_zombies, count<objzombie>());
            f.most_projectiles = std::max(f.most_projectiles, count<objakolytaspell2>());
            f.player_hurt += standing - player->zivot;
            f.boss_hurt += boss->maxzivot - boss->zivot;
        }
        h.key_up(fire_key);
    }
    step.report(state, "step_");
    if (o.draw) draw.report(state, "draw_");
    state.counters["summons"] = f.summons;
    state.counters["casts"] = f.casts;
    state.counters["most_zombies"] = f.most_zombies;
    state.counters["most_projectiles"] = f.most_projectiles;
    state.counters["player_hurt"] = f.player_hurt;
    state.counters["boss_hurt"] = f.boss_hurt;
    state.counters["instances"] = h.world().instance_count();
}
// 0: logic only; 1: with the drawing, timed apart.
BENCHMARK(dungeon_four_boss_fight)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int highest_fog = 2;
constexpr int wild_steps = 3 * 60 * 30;  // three minutes: the fog's clouds and motes at full count
constexpr const char* largest_wild_room = "wildroom5";

void wild_room_thickest_fog(benchmark::State& state) {
    HarnessOptions o = logic_only();
    o.draw = state.range(0) != 0;
    Harness h(o);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    Timings step, draw;
    for (auto _ : state) {
        GameState& g = gs();
        g.fogq = highest_fog;
        g.effectsq = 2;
        g.shadowsq = 2;
        g.dialog = wild_mode;
        h.room(largest_wild_room);
        for (int k = 0; k < wild_steps; ++k) {
            step.time([&] { h.world().step(); });
            if (o.draw) draw.time([&] { h.world().draw(); });
        }
    }
    step.report(state, "step_");
    if (o.draw) draw.report(state, "draw_");
    state.counters["instances"] = h.world().instance_count();
}
BENCHMARK(wild_room_thickest_fog)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
