// The cost of one frame of a busy wave room in a real window, three ways side by side in one run: the engine
// drawing straight to the window (as the game does), the engine drawing into a 1280x720 target texture that
// is then copied to the window, and the same draw calls issued raw to SDL with nothing of the engine around
// them. Needs a display (run it under xvfb-run here); without one it reports so and draws nothing.
// CINDER_BENCH_ROOM names another wave room to draw (room2 by default).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/room_draw.hpp"
#include "platform/world.hpp"
#include "room_entry.hpp"
#include "wave_thirty.hpp"

using namespace cinder;

namespace {

// Opens a window of the game's size with the canvas on it, the renderer named in the label; null, with the
// benchmark skipped, when there is no display.
SDL_Window* open_window(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("frame bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          interface_width, interface_height, SDL_WINDOW_SHOWN);
    if (!window || !canvas().attach_window(window, interface_width, interface_height)) {
        state.SkipWithError((std::string("cannot open a window: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(canvas().renderer(), &info);
    const char* driver = SDL_GetCurrentVideoDriver();
    state.SetLabel(std::string(driver ? driver : "?") + " / " + (info.name ? info.name : "?"));
    return window;
}

// The game's engine on the window, saving into `save_dir`, with the audio device open when `sound`; false,
// with the benchmark skipped, when it fails.
bool start_engine(Engine& eng, const char* save_dir, bool sound, benchmark::State& state) {
    EngineOptions o;
    o.headless = false;
    o.real_audio = sound;
    o.seed = 1;
    if (save_dir) o.save_dir = save_dir;
    std::string error;
    if (eng.init(o, &error)) return true;
    state.SkipWithError(error.c_str());
    for (auto _ : state) {
    }
    return false;
}

void close_window(SDL_Window* window) {
    canvas().detach();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Runs `play` on the game's engine in a real window, saving into a fresh folder removed afterwards; the
// benchmark is skipped when there is no window or the engine does not start.
void in_a_window(benchmark::State& state, const std::function<void(Engine&)>& play, bool sound = false) {
    SDL_Window* window = open_window(state);
    if (!window) {
        for (auto _ : state) {
        }
        return;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "cinderholt-bench-XXXXXX").string();
    const char* save_dir = mkdtemp(tmpl.data());
    {
        Engine eng;
        if (start_engine(eng, save_dir, sound, state)) play(eng);
    }
    close_window(window);
    if (save_dir) std::filesystem::remove_all(save_dir);
}

const TypeRef player_type("objplayer");
const TypeRef blood_box_type("objbloodbox");  // the hurt flash: each a fill over the whole view

constexpr int busy_steps = 150;      // five seconds of firing before the scene is held still
constexpr int warm_frames = 20;      // caches filled, driver settled
constexpr int frames_per_turn = 30;  // each way draws this many frames, then the next way takes a turn
constexpr int turns = 12;

double seconds_for(int frames, const std::function<void()>& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void frame_of_the_busy_wave_room(benchmark::State& state) {
    in_a_window(state, [&](Engine& eng) {
        SDL_Renderer* r = canvas().renderer();
        World& w = eng.world;
        w.globals().set("equipedweapon", Value(bench::carnager));
        w.globals().set("effectsq", Value(2));
        w.globals().set("dialog", Value(550));
        w.start_room(std::getenv("CINDER_BENCH_ROOM") ? std::getenv("CINDER_BENCH_ROOM") : "room2");
        if (Instance* player = first(player_type)) player->set_var("nammo", Value(1e9));
        w.input().key_down(fire_key);
        for (int k = 0; k < busy_steps; ++k) {
            eng.frame();
            canvas().present();
            eng.between_frames();
        }
        // From here the scene holds still: every frame draws the same room.
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                                interface_width, interface_height);
        auto straight = [&] {
            w.draw();
            canvas().present();
        };
        auto through_texture = [&] {
            SDL_SetRenderTarget(r, target);
            w.draw();
            SDL_SetRenderTarget(r, nullptr);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, target, nullptr, nullptr);
            SDL_RenderPresent(r);
        };
        // The calls of the last engine frame, replayed as a bare loop of SDL calls.
        auto raw = [&] {
            canvas().replay_frame();
            SDL_RenderPresent(r);
        };
        double t_straight = 0, t_texture = 0, t_raw = 0;
        for (auto _ : state) {
            seconds_for(warm_frames, straight);
            seconds_for(warm_frames, through_texture);
            straight();  // the kept calls are those of a straight frame
            seconds_for(warm_frames, raw);
            for (int t = 0; t < turns; ++t) {
                t_straight += seconds_for(frames_per_turn, straight);
                t_texture += seconds_for(frames_per_turn, through_texture);
                straight();
                t_raw += seconds_for(frames_per_turn, raw);
            }
        }
        const double frames = double(turns) * frames_per_turn * state.iterations();
        state.counters["straight_ms"] = t_straight / frames * 1000;
        state.counters["texture_ms"] = t_texture / frames * 1000;
        state.counters["raw_ms"] = t_raw / frames * 1000;
        state.counters["straight_vs_raw"] = t_straight / t_raw;
        state.counters["texture_vs_raw"] = t_texture / t_raw;
        state.counters["instances"] = w.instance_count();
        if (target) SDL_DestroyTexture(target);
        w.input().key_up(fire_key);
    });
}
BENCHMARK(frame_of_the_busy_wave_room)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int window_warm_frames = 150;  // five seconds: the glows and the horde's blood at full count
constexpr int window_timed_frames = 300;
constexpr double window_peak_rss_bound_mb = 160;  // the whole process: the game, its textures and the driver
constexpr double window_fill_bound_screens = 7;   // the pixels a frame fills, the fill spared

// The processor time of the whole process (the GL driver's threads too), in milliseconds.
double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The canvas's ways of sparing fill, all on or all off.
void spare_fill(bool on) {
    canvas().trim_clear_margins(on);
    canvas().merge_whole_fills(on);
    keep_ground_drawn(on);
}

// The frame as the target holds it after drawing, before it is presented.
Pixels frame_pixels(World& w) {
    w.draw();
    Pixels px;
    canvas().read_pixels(px);
    return px;
}

// Wave 30 against the full fortress, four soldiers and the wolf, effects at their highest, played and drawn
// in a real window as the game runs: each frame's drawing and presenting timed apart from its step, with the
// pixels its draw calls fill (in screens of 1280 x 720) and the processor time of its drawing, which a busy
// machine disturbs less than the wall-clock time, and the process's peak resident size held to its bound (run
// it alone for the memory figure). With the canvas's ways of sparing fill off (0) and on (1); at the end the
// last frame is drawn both ways and the two pictures compared.
void wave_thirty_in_a_window(benchmark::State& state) {
    limit_malloc_arenas();  // as the game starts
    in_a_window(state, [&](Engine& eng) {
        World& w = eng.world;
        bench::Timings step, draw;
        const bool spared = state.range(0) != 0;
        spare_fill(spared);
        double fill = 0, cpu = 0, blood_boxes = 0, peak_rss = 0;
        for (auto _ : state) {
            objplayer* player = bench::start_wave_thirty(w);
            for (int k = 0; k < window_warm_frames + window_timed_frames; ++k) {
                bench::keep_wave_thirty(w, *player);
                if (k < window_warm_frames) {
                    eng.frame();
                    canvas().present();
                    eng.between_frames();
                    continue;
                }
                step.time([&] { w.step(); });
                const double cpu0 = process_cpu_ms();
                draw.time([&] {
                    w.draw();
                    fill += canvas().filled_pixels();
                    canvas().present();
                });
                cpu += process_cpu_ms() - cpu0;
                blood_boxes += w.count(blood_box_type.id());
            }
            // The game's peak, before the pictures read back below add their own.
            peak_rss = bench::peak_rss_mb();
            // The same frame drawn both ways: how many pixels differ, and by how much at most.
            spare_fill(false);
            const Pixels plain = frame_pixels(w);
            spare_fill(true);
            const Pixels spare = frame_pixels(w);
            spare_fill(spared);
            int differ = 0, most = 0;
            for (size_t k = 0; k < plain.argb.size() && k < spare.argb.size(); ++k) {
                if (plain.argb[k] == spare.argb[k]) continue;
                ++differ;
                for (int shift = 0; shift < 24; shift += 8)
                    most = std::max(most, std::abs(int(plain.argb[k] >> shift & 255) -
                                                   int(spare.argb[k] >> shift & 255)));
            }
            state.counters["differing_pixels"] = differ;
            state.counters["largest_difference"] = most;
            w.input().key_up(fire_key);
        }
        const double frames = double(window_timed_frames) * state.iterations();
        step.report(state, "step_");
        draw.report(state, "draw_");
        state.counters["draw_cpu_ms"] = cpu / frames;
        state.counters["blood_boxes"] = blood_boxes / frames;
        state.counters["fill_screens"] = fill / frames / (double(interface_width) * interface_height);
        state.counters["fortress_pieces"] = bench::fortress_pieces();
        state.counters["instances"] = w.instance_count();
        state.counters["peak_rss_mb"] = peak_rss;
        if (spared && state.counters["fill_screens"] > window_fill_bound_screens) {
            state.SkipWithError(("a frame fills " + std::to_string(state.counters["fill_screens"].value) +
                                 " screens, over " + std::to_string(window_fill_bound_screens))
                                    .c_str());
            return;
        }
        if (peak_rss > window_peak_rss_bound_mb) {
            const auto figure = [&](const char* counter) {
                return std::to_string(state.counters[counter].value);
            };
            const std::string why =
                "the window's peak resident size is " + std::to_string(peak_rss) + " MiB, over " +
                std::to_string(window_peak_rss_bound_mb) + " (draw mean " + std::to_string(draw.mean_ms()) +
                " ms, 99th percentile " + std::to_string(draw.percentile_ms(99)) + " ms, " +
                figure("fill_screens") + " screens filled, " + figure("differing_pixels") +
                " pixels differing by at most " + figure("largest_difference") + ")";
            state.SkipWithError(why.c_str());
        }
    });
}
BENCHMARK(wave_thirty_in_a_window)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Wave 30 in a real window, each played frame drawn and presented twice, the old way (the fill spared off)
// and the new, the way drawn first taking turns: the pairs see the same scene and the same load, which on a
// shared machine moves both alike. The mean and median frame each way and their ratio; the new way must be
// a third quicker.
void wave_thirty_both_ways_in_a_window(benchmark::State& state) {
    in_a_window(state, [&](Engine& eng) {
        World& w = eng.world;
        bench::Timings ways[2];
        double fills[2] = {0, 0};
        for (auto _ : state) {
            objplayer* player = bench::start_wave_thirty(w);
            for (int k = 0; k < window_warm_frames + window_timed_frames; ++k) {
                bench::keep_wave_thirty(w, *player);
                w.step();
                for (int turn = 0; turn < 2; ++turn) {
                    const int way = (k + turn) % 2;
                    spare_fill(way == 1);
                    const auto frame = [&] {
                        w.draw();
                        if (k >= window_warm_frames) fills[way] += canvas().filled_pixels();
                        canvas().present();
                    };
                    if (k < window_warm_frames)
                        frame();
                    else
                        ways[way].time(frame);
                }
            }
            spare_fill(true);
            w.input().key_up(fire_key);
        }
        const double frames = double(window_timed_frames) * state.iterations();
        ways[0].report(state, "old_");
        ways[1].report(state, "new_");
        const auto median = [](const bench::Timings& t) { return t.percentile_ms(50); };
        state.counters["new_over_old_mean"] = ways[1].mean_ms() / std::max(1e-9, ways[0].mean_ms());
        state.counters["new_over_old_median"] = median(ways[1]) / std::max(1e-9, median(ways[0]));
        state.counters["old_median_ms"] = median(ways[0]);
        state.counters["new_median_ms"] = median(ways[1]);
        for (int way = 0; way < 2; ++way)
            state.counters[way ? "new_fill_screens" : "old_fill_screens"] =
                fills[way] / frames / (double(interface_width) * interface_height);
        if (ways[1].mean_ms() > ways[0].mean_ms() * 2 / 3)
            state.SkipWithError(("the new way's mean frame is " + std::to_string(ways[1].mean_ms()) +
                                 " ms against the old way's " + std::to_string(ways[0].mean_ms()) +
                                 " ms, not a third quicker (medians " + std::to_string(median(ways[1])) +
                                 " and " + std::to_string(median(ways[0])) + " ms)")
                                    .c_str());
    });
}
BENCHMARK(wave_thirty_both_ways_in_a_window)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int camp_logo_frames = 30;
constexpr int camp_frames = 150;
constexpr double camp_peak_rss_bound_mb = 120;  // the whole process, from its start

// The game as a player starts it: the logo for a second, then the camp, each frame drawn and shown, until
// every sound rendered ahead or played has been rendered and five seconds of the camp have passed. Without a
// device nothing is rendered ahead; with one, the long sounds wait for their first play.
void logo_then_camp(Engine& eng, const std::function<void()>& frame) {
    eng.start("logoroom");
    for (int k = 0; k < camp_logo_frames; ++k) frame();
    eng.world.start_room("gamemenu");
    for (int k = 0; k < camp_frames || eng.audio().rendering(); ++k) frame();
}

// The game as a player starts it (logo_then_camp), in a real window with its sound on. The process's peak
// resident size is held to its bound; run it alone, as the first thing in its process.
void camp_in_a_window(benchmark::State& state) {
    limit_malloc_arenas();                  // as the game starts
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device to render the sounds for where there is no sound card
    double peak = 0;
    int frames = 0;
    bool sound = false;
    double sound_mb = 0;  // the rendered samples held at the end
    in_a_window(
        state,
        [&](Engine& eng) {
            const auto frame = [&] {
                const uint64_t began = SDL_GetPerformanceCounter();
                eng.frame();
                canvas().present();
                bench::between_frames(eng, began);
                ++frames;
            };
            for (auto _ : state) logo_then_camp(eng, frame);
            peak = bench::peak_rss_mb();
            state.counters["frames"] = frames;
            sound = eng.audio().device_open();
            state.counters["sound"] = sound;
            sound_mb = double(eng.audio().held_bytes()) / (1 << 20);
            state.counters["sound_mb"] = sound_mb;
            state.counters["peak_rss_mb"] = peak;
        },
        true);
    if (peak > camp_peak_rss_bound_mb)
        state.SkipWithError(("the camp's peak resident size is " + std::to_string(peak) + " MiB, over " +
                             std::to_string(camp_peak_rss_bound_mb) + " (" + std::to_string(frames) +
                             " frames, sound " +
                             (sound ? "on, " + std::to_string(sound_mb) + " MiB held" : "off") + ")")
                                .c_str());
}
BENCHMARK(camp_in_a_window)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int after_camp_wave_frames = 300;  // ten seconds of wave 30

// A wave-30 game as a player comes to it, in a real window with its sound on: the logo and the camp
// (logo_then_camp) with the wave map chosen there, then wave 30 against the full fortress for ten seconds.
// The process's peak resident size is held to the wave game's bound, with what it holds at the end beside
// it; run it alone, as the first thing in its process.
void wave_thirty_after_the_camp(benchmark::State& state) {
    limit_malloc_arenas();                  // as the game starts
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device to render the sounds for where there is no sound card
    double peak = 0, camp_peak = 0, held = 0;
    in_a_window(
        state,
        [&](Engine& eng) {
            World& w = eng.world;
            const auto frame = [&] {
                const uint64_t began = SDL_GetPerformanceCounter();
                eng.frame();
                canvas().present();
                bench::between_frames(eng, began);
            };
            for (auto _ : state) {
                w.globals().set("chosenmap", Value(bench::wave_map_choice));
                logo_then_camp(eng, frame);
                camp_peak = bench::peak_rss_mb();
                objplayer* player = bench::start_wave_thirty(w);
                for (int k = 0; k < after_camp_wave_frames; ++k) {
                    bench::keep_wave_thirty(w, *player);
                    frame();
                }
                w.input().key_up(fire_key);
            }
            peak = bench::peak_rss_mb();
            state.counters["camp_peak_rss_mb"] = camp_peak;
            state.counters["peak_rss_mb"] = peak;
            held = bench::resident_mb();
            state.counters["held_rss_mb"] = held;
            state.counters["sound_mb"] = double(eng.audio().held_bytes()) / (1 << 20);
        },
        true);
    if (peak > window_peak_rss_bound_mb)
        state.SkipWithError(("the wave game's peak resident size is " + std::to_string(peak) + " MiB, over " +
                             std::to_string(window_peak_rss_bound_mb) + " (the camp's " +
                             std::to_string(camp_peak) + " MiB; " + std::to_string(held) +
                             " MiB held at the end)")
                                .c_str());
}
BENCHMARK(wave_thirty_after_the_camp)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a window costs before the game holds anything: the same window and renderer, 600 turned, faded copies
// of one small texture and a fill over the view a frame, through a layer of the game's kind, for 300 frames
// with nothing of the game loaded. The process's peak resident size is the floor under the figures above
// (the GL driver, SDL and the libraries); run it alone, as the first thing in its process.
void window_alone(benchmark::State& state) {
    limit_malloc_arenas();  // as the game starts
    SDL_Window* window = open_window(state);
    if (!window) {
        for (auto _ : state) {
        }
        return;
    }
    SDL_Renderer* r = canvas().renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    std::vector<Uint32> pixels(256 * 256, 0x80FF8040u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                           interface_width + 64, interface_height + 64);
    for (auto _ : state)
        for (int f = 0; f < 300; ++f) {
            SDL_SetRenderTarget(r, layer);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, layer, nullptr, nullptr);
            for (int k = 0; k < 600; ++k) {
                const SDL_Rect d{(k * 37) % 1200, (k * 53) % 700, 128, 128};
                SDL_SetTextureAlphaMod(t, Uint8(k));
                SDL_RenderCopyEx(r, t, nullptr, &d, k, nullptr, SDL_FLIP_NONE);
            }
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 200, 0, 0, 40);
            SDL_RenderFillRect(r, nullptr);
            SDL_RenderPresent(r);
        }
    state.counters["peak_rss_mb"] = bench::peak_rss_mb();
    SDL_DestroyTexture(layer);
    SDL_DestroyTexture(t);
    close_window(window);
}
BENCHMARK(window_alone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr int window_entry_frames = 120;
constexpr int window_frames_before = 30;
constexpr double window_entry_bound = 3;  // the entry's frame and every later one against the median frame

// A room entered in a real window as the game enters it, from the room before it (see room_entry.hpp) after a
// second there: the entry with the first frame drawn and shown is one frame,
// then 120 more, each step, drawing and presenting timed together; the pointer passes over the screen. The
// worst frame must stay within three times the median.
void enter_room_in_a_window(benchmark::State& state, const char* room) {
    double entry = 0, worst = 0, median = 0;
    int worst_at = 0;
    in_a_window(state, [&](Engine& eng) {
        eng.world.globals().set("dialog", Value(550));
        for (auto _ : state) {
            const bench::Approach& way = bench::approach_to(room);
            bench::open_room_before(eng, way);
            // Each frame drawn and shown, then the time until the next step spent as the game spends it.
            for (int k = 0; way.before && k < window_frames_before; ++k) {
                const uint64_t began = SDL_GetPerformanceCounter();
                eng.frame();
                canvas().present();
                bench::between_frames(eng, began);
            }
            std::vector<double> frames;
            uint64_t began = SDL_GetPerformanceCounter();
            auto t0 = std::chrono::steady_clock::now();
            bench::enter(eng, way);
            eng.frame();
            canvas().present();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            bench::between_frames(eng, began);
            for (int k = 0; k < window_entry_frames; ++k) {
                eng.world.input().mouse_move(100 + 9 * k, 150 + 4 * k);
                began = SDL_GetPerformanceCounter();
                t0 = std::chrono::steady_clock::now();
                eng.frame();
                canvas().present();
                frames.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                bench::between_frames(eng, began);
            }
            entry = frames[0];
            const auto most = std::max_element(frames.begin(), frames.end());
            worst = *most;
            worst_at = int(most - frames.begin());
            std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
            median = frames[frames.size() / 2];
        }
        state.counters["entry_frame_ms"] = entry;
        state.counters["median_frame_ms"] = median;
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_frame_at"] = worst_at;
        state.counters["worst_over_median"] = worst / std::max(1e-9, median);
        state.counters["peak_rss_mb"] = bench::peak_rss_mb();
    });
    if (worst > window_entry_bound * median)
        state.SkipWithError(("frame " + std::to_string(worst_at) + " from the entry took " +
                             std::to_string(worst / median) + " times the median frame (entry frame " +
                             std::to_string(entry) + " ms, median " + std::to_string(median) + " ms, peak " +
                             std::to_string(bench::peak_rss_mb()) + " MiB)")
                                .c_str());
}

}  // namespace

namespace {
const bool registered = [] {
    for (const bench::Approach& a : bench::approaches)
        benchmark::RegisterBenchmark((std::string("enter_room_in_a_window/") + a.room).c_str(),
                                     enter_room_in_a_window, a.room)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
