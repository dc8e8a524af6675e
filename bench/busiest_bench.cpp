// The busiest moments of play, each timed step by step so that the mean and the 99th percentile come from one
// run: wave 30 against a full fortress (logic, then the drawn frame, then the peak memory of a drawn game),
// the fourth dungeon's boss fight and a wild room in its thickest fog. The set-up done between steps (keeping
// the horde, the soldiers and the fortress at strength) stays outside the timing.
#include <benchmark/benchmark.h>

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
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/geometry.hpp"
#include "platform/harness.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "wave_thirty.hpp"

using namespace cinder;
using namespace cinder::bench;

namespace {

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
        objplayer* player = start_wave_thirty(h.world());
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
        objplayer* player = start_wave_thirty(h.world());
        for (int k = 0; k < drawn_warm_steps + drawn_steps; ++k) {
            keep_wave_thirty(h.world(), *player);
            if (k < drawn_warm_steps) {
                h.step();
                continue;
            }
            step.time([&] { h.world().step(); });
            draw.time([&] { h.world().draw(); });
            h.engine().between_frames();  // untimed, as the game's loop spends the time before the next step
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
        objplayer* player = start_wave_thirty(h.world());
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
            if (o.draw) h.engine().between_frames();  // untimed, as the game's loop does between steps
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
            if (o.draw) h.engine().between_frames();  // untimed, as the game's loop does between steps
        }
    }
    step.report(state, "step_");
    if (o.draw) draw.report(state, "draw_");
    state.counters["instances"] = h.world().instance_count();
}
BENCHMARK(wild_room_thickest_fog)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
