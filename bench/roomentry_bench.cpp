// Entering a room from the room the game comes to it from (see room_entry.hpp), after a second there: the
// entry's time, then 120 drawn frames with the player firing (the wave rooms) or the pointer passing over the
// buttons (the camp), each frame timed. The entry counts with the first frame as the frame it happens in;
// that frame and every later one must stay within three times the median frame, so neither the entry nor a
// texture or sound made in the middle of play stalls. Runs with an audio device (SDL's dummy driver) so that
// sounds are synthesised as in the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.hpp"
#include "platform/dialogs.hpp"
#include "platform/engine.hpp"
#include "room_entry.hpp"

using namespace cinder;

namespace {

constexpr int frames_after_first = 120;
constexpr int fire_key = 96;
constexpr int fire_from_frame = 10;
constexpr double worst_over_median_bound = 3;
constexpr int frames_before = 30;  // a second in the room before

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
            const bench::Approach& way = bench::approach_to(room);
            bench::open_room_before(eng, way);
            // Each frame, then the time until the next step spent as the game spends it (untimed).
            if (way.before)
                for (int k = 0; k < frames_before; ++k) {
                    const uint64_t began = SDL_GetPerformanceCounter();
                    eng.frame();
                    bench::between_frames(eng, began);
                }
            state.ResumeTiming();
            uint64_t began = SDL_GetPerformanceCounter();
            auto t0 = std::chrono::steady_clock::now();
            bench::enter(eng, way);
            entry.push_back(ms_since(t0));
            t0 = std::chrono::steady_clock::now();
            eng.frame();
            first.push_back(ms_since(t0));
            frames.push_back(entry.back() + first.back());
            state.PauseTiming();
            bench::between_frames(eng, began);
            state.ResumeTiming();
            for (int k = 0; k < frames_after_first; ++k) {
                if (k == fire_from_frame) eng.world.input().key_down(fire_key);
                eng.world.input().mouse_move(100 + 9 * k, 150 + 4 * k);
                began = SDL_GetPerformanceCounter();
                t0 = std::chrono::steady_clock::now();
                eng.frame();
                frames.push_back(ms_since(t0));
                state.PauseTiming();
                bench::between_frames(eng, began);
                state.ResumeTiming();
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
    const double ratio = mean(worst) / std::max(1e-9, mean(median));
    state.counters["worst_over_median"] = ratio;
    if (ratio > worst_over_median_bound)
        state.SkipWithError(("frame " + std::to_string(int(mean(worst_at))) + " from the entry took " +
                             std::to_string(ratio) + " times the median frame (entry " +
                             std::to_string(mean(entry)) + " ms, first frame " + std::to_string(mean(first)) +
                             " ms, median " + std::to_string(mean(median)) + " ms)")
                                .c_str());
}

const bool registered = [] {
    for (const bench::Approach& a : bench::approaches)
        benchmark::RegisterBenchmark((std::string("enter_room/") + a.room).c_str(), enter_room, a.room)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
