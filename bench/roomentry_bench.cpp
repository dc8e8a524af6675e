// Entering a room as the game's first room: the entry's time, then 120 drawn frames with the player firing
// (the wave rooms) or the pointer passing over the buttons (the camp), each frame timed. The worst frame
// after the first one against the median shows a stall from a texture or a sound made in the middle of play.
// Runs with an audio device (SDL's dummy driver) so that sounds are synthesised as in the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/audio.hpp"
#include "platform/dialogs.hpp"
#include "platform/engine.hpp"

using namespace cinder;

namespace {

constexpr int frames_after_first = 120;
constexpr int fire_key = 96;
constexpr int fire_from_frame = 10;

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void enter_room(benchmark::State& state, const char* room) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> entry, first, median, worst, worst_at;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedDialogs dialogs;
        set_dialogs(&dialogs);
        std::string save_dir = (std::filesystem::temp_directory_path() / "cinderholt-bench-XXXXXX").string();
        if (!mkdtemp(save_dir.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        std::vector<double> frames;
        {
            Engine eng;
            EngineOptions o;
            o.headless = true;
            o.draw = true;
            o.real_audio = true;
            o.seed = 1;
            o.save_dir = save_dir;
            std::string error;
            if (!eng.init(o, &error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            eng.world.globals().set("dialog", Value(550));
            eng.world.globals().set("sounds", Value(1));
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            eng.start(room);
            entry.push_back(ms_since(t0));
            t0 = std::chrono::steady_clock::now();
            eng.frame();
            first.push_back(ms_since(t0));
            for (int k = 0; k < frames_after_first; ++k) {
                if (k == fire_from_frame) eng.world.input().key_down(fire_key);
                eng.world.input().mouse_move(100 + 9 * k, 150 + 4 * k);
                t0 = std::chrono::steady_clock::now();
                eng.frame();
                frames.push_back(ms_since(t0));
            }
            state.PauseTiming();
        }
        set_dialogs(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(save_dir, ec);
        const auto most = std::max_element(frames.begin(), frames.end());
        worst.push_back(*most);
        worst_at.push_back(double(most - frames.begin()));
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        median.push_back(frames[frames.size() / 2]);
        state.ResumeTiming();
    }
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / v.size();
    };
    state.counters["entry_ms"] = mean(entry);
    state.counters["first_frame_ms"] = mean(first);
    state.counters["median_frame_ms"] = mean(median);
    state.counters["worst_frame_ms"] = mean(worst);
    state.counters["worst_frame_at"] = mean(worst_at);
    state.counters["worst_over_median"] = mean(worst) / std::max(1e-9, mean(median));
}

}  // namespace

BENCHMARK_CAPTURE(enter_room, gamemenu, "gamemenu")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enter_room, room1, "room1")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enter_room, room2, "room2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enter_room, room3, "room3")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enter_room, room4, "room4")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(enter_room, room5, "room5")->Iterations(3)->Unit(benchmark::kMillisecond);
