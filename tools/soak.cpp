// cinderholt-soak: plays the real game headless for a long while by scripted input only, the way a player
// would move on (taps at buttons, keys, dialog answers), cycling through the camp, every map, the shops, the
// pet and tower screens, a dungeon, the wild rooms, the pause's give-up, the statistics, the leaderboard and
// the tutorial, and checks at the end that no room held the script, that the instances stayed bounded and
// that the live heap stayed flat.
//   cinderholt-soak [--steps N] [--draw-every K]
//     --steps N        N game steps, 30 a second (default 108000, one hour)
//     --draw-every K   draws one step in K for real on the off-screen target; the other steps run their draw
//                      handlers with nothing put on the target (default: no target, nothing drawn)
// One line per game minute: the step, the room, the live heap (less the rooms' textures of a drawn run),
// those textures, the resident size and the instance count.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "tools/soak_heap.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define CINDER_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CINDER_SOAK_ASAN 1
#endif
#endif
#ifdef CINDER_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using namespace cinder;

namespace {

constexpr long default_steps = 108000;  // one hour at 30 steps a second
constexpr long steps_per_minute = 1800;

// The checks at the end.
constexpr int instance_bound = 2000;         // live instances at any step (about 500 seen)
constexpr long room_stuck_steps = 5 * 1800;  // the longest one room may hold the script
constexpr long heap_sample_steps = 60;       // the heap check's samples, one each two seconds of game time

// The script's pace.
constexpr int room_wait = 900;        // steps a room change may take before the script calls it stuck
constexpr int fight_steps = 40 * 30;  // play on a map before the hit points go to 0
constexpr int dungeon_steps = 40 * 30;
constexpr int wild_room_steps = 50 * 30;  // steps to find a wild room's exit before giving up
constexpr int wild_rooms_per_visit = 3;
constexpr int tutorial_steps = 40 * 30;
constexpr double stick_reach = 100;  // px from the joystick's centre: well past its dead zone
constexpr double stuck_move = 12;    // px in a check's span that counts as walking on
constexpr int stuck_span = 30;       // steps between the walking checks

// Start-up grants once the name is made: enough level for the dungeons and the shops, and gold to buy.
constexpr double granted_level = 30, granted_gold = 5000;

const char* const player_name = "Soak";

struct BudgetSpent {};

double live_heap() {
#ifdef CINDER_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

double rss_bytes() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * 4096;
}

double mb(double bytes) { return bytes / 1e6; }

class Soak {
public:
    Soak(long budget, long draw_every) : h_(options(draw_every)), budget_(budget), draw_every_(draw_every) {
        // Reserved now (with room for the walk back to the camp), so the soak's own records do not grow the
        // heap it measures.
        minute_heaps_.reserve(static_cast<size_t>(budget / steps_per_minute) * 2 + 2);
        heap_samples_.reserve(static_cast<size_t>(budget / heap_sample_steps) * 2 + 2);
        // A drawn run makes each room's textures as the room is entered and keeps them: one-time growth of
        // the heap, counted here so that the flatness check looks at the rest of it.
        std::function<void(World&)> make_textures = h_.world().on_room_entered;
        h_.world().on_room_entered = [this, make_textures](World& w) {
            const double before = live_heap();
            if (make_textures) make_textures(w);
            texture_bytes_ += std::max(0.0, live_heap() - before);
        };
    }

    static HarnessOptions options(long draw_every) {
        HarnessOptions o = logic_only();
        o.draw = draw_every > 0;
        return o;
    }

    bool ok() const { return h_.ok(); }
    const std::string& error() const { return h_.error(); }

    int run() {
        try {
            h_.start();
            first_launch();
            for (int cycle = 0;; ++cycle) {
                fight(cycle % 5);
                switch (cycle % 8) {
                    case 0:
                        shops();
                        break;
                    case 1:
                        pet_and_tower_screens();
                        break;
                    case 2:
                        dungeon();
                        break;
                    case 3:
                        wild();
                        break;
                    case 4:
                        give_up();
                        break;
                    case 5:
                        statistics_and_leaderboard();
                        break;
                    case 6:
                        tutorial();
                        break;
                    default:
                        options();
                        break;
                }
                ++cycles_;
            }
        } catch (const BudgetSpent&) {
        }
        return report();
    }

private:
    // ---- Stepping, sampling ----------------------------------------------------------------------------

    void step(int n = 1) {
        for (int k = 0; k < n; ++k) {
            if (steps_ >= budget_ || h_.world().game_ended()) throw BudgetSpent{};
            if (draw_every_ == 0 || steps_ % draw_every_ == 0)
                h_.step(1);
            else
                h_.step_unshown(1);
            ++steps_;
            // What the harness records for tests, taken so that it does not pile up in the soak.
            h_.sounds();
            h_.dialogs().prompts.clear();
            h_.dialogs().messages.clear();
            observe();
        }
    }

    void observe() {
        const std::string& room = h_.world().room();
        if (room != room_) {
            room_ = room;
            room_since_ = steps_;
            ++room_changes_;
            if (room == "gamemenu") {
                if (first_camp_heap_ == 0) first_camp_heap_ = checked_heap();
                last_camp_heap_ = checked_heap();
            }
        }
        longest_stay_ = std::max(longest_stay_, steps_ - room_since_);
        if (longest_stay_ > room_stuck_steps && stuck_room_.empty()) stuck_room_ = room;
        const int instances = h_.world().instance_count();
        max_instances_ = std::max(max_instances_, instances);
        const double heap = checked_heap();
        if (steps_ % heap_sample_steps == 0)
            heap_samples_.push_back({static_cast<double>(steps_) / steps_per_minute, heap});
        if (steps_ % steps_per_minute == 0) {
            minute_heaps_.push_back(heap);
            std::printf(
                "step %7ld  minute %3ld  room %-18s heap %8.1f MB  textures %6.1f MB  rss %8.1f MB  "
                "instances %5d\n",
                steps_, steps_ / steps_per_minute, room.c_str(), mb(heap), mb(texture_bytes_),
                mb(rss_bytes()), instances);
            std::fflush(stdout);
        }
    }

    // The live heap less the rooms' textures: what the flatness check and the minute lines show.
    double checked_heap() const { return live_heap() - texture_bytes_; }

    // A step of the script that did not come off: counted, and the script goes back to the camp.
    void missed(const std::string& what) {
        ++missed_;
        std::printf("missed: %s (in %s at step %ld)\n", what.c_str(), h_.world().room().c_str(), steps_);
    }

    // ---- Input -----------------------------------------------------------------------------------------

    bool in(const char* room) { return h_.world().room() == room; }

    bool reach(const char* room, int limit = room_wait) {
        for (int n = 0; n < limit && !in(room); ++n) step();
        return in(room);
    }

    // Presses and releases the pointer at the middle of the first instance of `type`, as the screen shows it.
    bool tap(const char* type) {
        const Instance* i = first_by_name(type);
        if (!i) return false;
        const Box b = i->bbox();
        const Vec2 c = h_.world().view_corner();
        tap_at((b.left + b.right) / 2 - c.x, (b.top + b.bottom) / 2 - c.y);
        return true;
    }

    void tap_at(double x, double y) {
        h_.pointer_move(x, y);
        step();
        h_.pointer_press(x, y);
        step();
        h_.pointer_release(x, y);
        step();
    }

    void press_key(int code) {
        h_.key_down(code);
        step();
        h_.key_up(code);
        step();
    }

    // ---- Play on the field -----------------------------------------------------------------------------

    objplayer* player() { return first<objplayer>(); }

    // Holds the joystick pushed toward a heading (degrees, y down).
    void stick_toward(double heading) {
        const double r = heading * M_PI / 180;
        h_.pointer_move(joystick_centre_x + stick_reach * std::cos(r),
                        joystick_centre_y - stick_reach * std::sin(r));
    }
    void stick_press() {
        h_.pointer_press(joystick_centre_x, joystick_centre_y);
        step();
    }
    void stick_release() {
        h_.pointer_release(joystick_centre_x, joystick_centre_y);
        step();
    }

    // Walks, shoots, lays mines, puts barricades and sprints for `steps`, or until the room changes. With a
    // target, walks toward it and around what holds him up; without, wanders.
    void play(int steps, const Instance* target = nullptr) {
        const std::string room = h_.world().room();
        stick_press();
        double heading = rand01() * 360;
        int detour = 0;
        Vec2 last{0, 0};
        if (objplayer* p = player()) last = {p->x, p->y};
        for (int n = 0; n < steps && h_.world().room() == room; ++n) {
            objplayer* p = player();
            if (!p) {
                step();
                continue;
            }
            if (detour > 0) {
                --detour;
            } else if (target) {
                heading = point_direction(p->x, p->y, target->x, target->y);
            } else if (n % 90 == 0) {
                heading = rand01() * 360;
            }
            if (n % stuck_span == 0) {
                if (point_distance(last.x, last.y, p->x, p->y) < stuck_move && detour == 0) {
                    heading = rand01() * 360;
                    detour = 20 + static_cast<int>(rand01() * 40);
                }
                last = {p->x, p->y};
            }
            stick_toward(heading);
            if (n % 4 == 0) h_.key_down(fire_key);
            if (n % 4 == 2) h_.key_up(fire_key);
            if (n % 150 == 10) h_.key_down(mine_key);
            if (n % 150 == 11) h_.key_up(mine_key);
            if (n % 200 == 50) h_.key_down(construct_key);
            if (n % 200 == 60) h_.key_up(construct_key);
            if (n % 200 == 80) h_.key_down(barricade_key);
            if (n % 200 == 81) h_.key_up(barricade_key);
            if (n % 120 == 30) h_.key_down(sprint_key);
            if (n % 120 == 31) h_.key_up(sprint_key);
            step();
        }
        for (int code : {fire_key, mine_key, construct_key, barricade_key, sprint_key}) h_.key_up(code);
        if (h_.world().room() == room) stick_release();
    }

    // Ends a round by the hit points, then takes "Continue" back to the camp.
    void die_and_continue() {
        if (objplayer* p = player()) p->zivot = 0;
        for (int n = 0; n < room_wait && h_.world().room().rfind("gamefinishedroom", 0) != 0; ++n) step();
        if (h_.world().room().rfind("gamefinishedroom", 0) != 0) return missed("the end of the round");
        step(30);
        if (!tap("objgamestatsfinishedbutton") || !reach("gamemenu")) missed("Continue to the camp");
    }

    // ---- The roads -------------------------------------------------------------------------------------

    void first_launch() {
        if (!reach("newcharacter")) return missed("the name screen");
        h_.answer(player_name);
        tap("objnewnamebar");
        tap("objcreatecharbutton");
        if (!reach("gamemenu")) return missed("the camp after the name");
        // The one shortcut besides the hit points: the dungeons and the shops' wares want levels and gold.
        gs().level = granted_level;
        gs().penize = granted_gold;
        step(2);
    }

    // Back to the camp from wherever the script is, by the ways out each screen offers.
    void to_camp() {
        for (int tries = 0; tries < 20 && !in("gamemenu"); ++tries) {
            const std::string& room = h_.world().room();
            if (room.rfind("gamefinishedroom", 0) == 0) {
                tap("objgamestatsfinishedbutton");
            } else if (room == "newcharacter") {
                h_.answer(player_name);
                tap("objnewnamebar");
                tap("objcreatecharbutton");
            } else if (first_by_name("objbackbutton")) {
                tap("objbackbutton");
            } else if (first_by_name("objskipbutton")) {
                tap("objskipbutton");
            } else if (player()) {
                die_and_continue();
            }
            step(30);
        }
        if (!in("gamemenu")) missed("the way back to the camp");
    }

    void from_camp() {
        if (!in("gamemenu")) to_camp();
    }

    // "fight!" on a map row, play, die, Continue.
    void fight(int map) {
        from_camp();
        constexpr double row_x = 1122, first_row_middle = 269, row_pitch = 50;
        h_.pointer_move(row_x, first_row_middle + row_pitch * map);
        step();
        tap("objgogamebutton");
        if (!reach_field()) return missed("a map's room");
        play(fight_steps);
        if (player()) die_and_continue();
        to_camp();
    }

    bool reach_field() {
        for (int n = 0; n < room_wait && !(player() && !in("gamemenu")); ++n) step();
        return player() != nullptr;
    }

    // The gunsmith and the armoury from the camp's slots: every ware tapped, then back.
    void shops() { screens_from_camp({"objinvisgunsmithbutton", "objinvisarmorbutton"}); }

    // Each screen the camp's buttons open, every control on it tapped, then back to the camp.
    void screens_from_camp(std::initializer_list<const char*> buttons) {
        from_camp();
        for (const char* button : buttons) {
            tap(button);
            if (in("gamemenu")) {
                missed(button);
                continue;
            }
            tap_every_button();
            to_camp();
        }
    }

    // Taps each button, icon and bar of the screen but "Back", twice over.
    void tap_every_button() {
        const std::string room = h_.world().room();
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::string> names;
            for (const Instance* i : h_.world().instances()) {
                if (!i->alive()) continue;
                const std::string& t = i->type_name();
                const bool control = t.find("button") != std::string::npos ||
                                     t.find("icon") != std::string::npos ||
                                     t.find("bar") != std::string::npos || t.rfind("objfortress", 0) == 0;
                if (control && t != "objbackbutton" &&
                    std::find(names.begin(), names.end(), t) == names.end())
                    names.push_back(t);
            }
            for (const std::string& t : names) {
                if (h_.world().room() != room) return;
                tap(t.c_str());  // a name bar's prompt gets no answer and keeps the name it had
                step(10);
            }
        }
    }

    void pet_and_tower_screens() {
        screens_from_camp({"objgopetbutton", "objarmorybutton", "objgunsmithbutton"});
    }

    // "Bosses", "Enter dungeon" on the first, play, die.
    void dungeon() {
        from_camp();
        tap("objcapebutton");
        if (!reach("capemenu")) return missed("the bosses screen");
        step(5);
        tap("objdung1button");
        if (!reach("dung1")) return missed("the first dungeon");
        play(dungeon_steps);
        if (player()) die_and_continue();
        to_camp();
    }

    // "leave camp" and on through a few wild rooms by their exits; a room whose exit is not found in time is
    // given up from the pause.
    void wild() {
        from_camp();
        tap("objgowildbutton");
        if (!reach("wildroom1")) return missed("the first wild room");
        for (int k = 0; k < wild_rooms_per_visit && player(); ++k) {
            const std::string room = h_.world().room();
            const Instance* exit = nearest_exit();
            if (!exit) break;
            play(wild_room_steps, exit);
            if (h_.world().room() == room) break;
            if (h_.world().room().rfind("wildroom", 0) == 0) {
                ++wild_exits_;
                step(10);
            }
        }
        if (player()) pause_and_give_up();
        to_camp();
    }

    const Instance* nearest_exit() {
        objplayer* p = player();
        const Instance* best = nullptr;
        double best_d = 0;
        for (const Instance* i : h_.world().instances()) {
            if (!i->alive() || i->type_name().rfind("objteleroom", 0) != 0) continue;
            const double d = point_distance(p->x, p->y, i->x, i->y);
            if (!best || d < best_d) best = i, best_d = d;
        }
        return best;
    }

    // The corner tap that pauses, then "back to camp" on the panel.
    void pause_and_give_up() {
        const std::string room = h_.world().room();
        step(5);
        tap_at(30, 30);
        step(30);
        // A zombie may have ended the round first: the end-of-round room then leads back instead.
        if (h_.world().room() != room || count_by_name("objplayerdeath") != 0) return;
        if (gs().heawen != 1) return missed("the pause");
        constexpr double give_up_x = 640, give_up_y = 400;
        tap_at(give_up_x, give_up_y);
        if (!reach("gamemenu"))
            missed("the pause's give-up");
        else
            ++give_ups_;
    }

    void give_up() {
        from_camp();
        h_.pointer_move(1122, 269 + 50 * (cycles_ % 5));
        step();
        tap("objgogamebutton");
        if (!reach_field()) return missed("a map's room");
        play(15 * 30);
        if (player()) pause_and_give_up();
        to_camp();
    }

    void statistics_and_leaderboard() {
        from_camp();
        tap("objstatsbutton");
        if (!reach("statisticsroom")) return missed("the statistics");
        step(60);
        to_camp();
        tap("objleaderboardsbutton");
        if (!reach("leaderboardsroom")) return missed("the leaderboard");
        step(30);
        tap("objrefreshbutton");
        step(60);
        to_camp();
    }

    void options() {
        from_camp();
        tap("objoptionsbutton");
        if (!reach("options")) return missed("the options");
        // Each switch twice, so the settings end as they were.
        for (const char* b : {"objjoystickbutton", "objfogbutton", "objeffectsbutton", "objshadowsbutton",
                              "objsoundsbutton"}) {
            tap(b);
            tap(b);
        }
        to_camp();
    }

    // "play tutorial": the scenes skipped on to the story room, its lines tapped on while playing, then the
    // hit points end it.
    void tutorial() {
        from_camp();
        tap("objgoscenariobutton");
        if (!reach("introscene1")) return missed("the tutorial's first scene");
        for (int n = 0; n < 12 && !in("storyroom1"); ++n) {
            step(20);
            tap("objskipbutton");
            step(5);
        }
        if (!reach("storyroom1")) return missed("the tutorial's story room");
        for (int n = 0; n < tutorial_steps / 60 && in("storyroom1"); ++n) {
            tap_at(900, 300);
            play(55);
        }
        to_camp();
    }

    // ---- The report ------------------------------------------------------------------------------------

    double rand01() {
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed_ >> 11) / 9007199254740992.0;
    }

    int report() {
        // End in the camp, so the last heap is taken where the camp heaps were.
        try {
            budget_ += 4 * room_wait;
            to_camp();
        } catch (const BudgetSpent&) {
        }
        const double minutes = static_cast<double>(steps_) / steps_per_minute;
        int failures = 0;
        std::printf(
            "\nsteps %ld (%.1f min), cycles %d, room changes %ld, wild exits %d, give-ups %d, missed %d\n",
            steps_, minutes, cycles_, room_changes_, wild_exits_, give_ups_, missed_);

        const bool stuck = !stuck_room_.empty() || cycles_ == 0;
        std::printf("%s: no room held the script longer than %ld steps (longest stay %ld steps%s%s)\n",
                    stuck ? "FAIL" : "ok", room_stuck_steps, longest_stay_,
                    stuck_room_.empty() ? "" : ", in ", stuck_room_.c_str());
        failures += stuck;

        const bool too_many = max_instances_ > instance_bound;
        std::printf("%s: at most %d instances (bound %d)\n", too_many ? "FAIL" : "ok", max_instances_,
                    instance_bound);
        failures += too_many;

        failures += heap_check(minutes);
        return failures ? 1 : 0;
    }

    int heap_check(double minutes) {
        heap_samples_.push_back({minutes, checked_heap()});
        const soak::HeapVerdict v = soak::check_heap(heap_samples_, minutes);
        if (!v.checked) {
            std::printf("skipped: the heap check wants a run of %.0f minutes or more\n",
                        soak::shortest_checked_minutes);
            return 0;
        }
        const bool grew = v.grew;
        std::printf("%s: live heap at the end %.1f MB, peak in minutes %.1f-%.1f %.1f MB, allowed %.1f MB\n",
                    grew ? "FAIL" : "ok", mb(v.end), v.from, v.to, mb(v.peak), mb(v.allowed));
        for (double m : {1.0, 5.0, 10.0, 20.0, 30.0, 60.0}) {
            const size_t k = static_cast<size_t>(m);
            if (k <= minute_heaps_.size())
                std::printf("  heap at minute %2.0f: %.1f MB\n", m, mb(minute_heaps_[k - 1]));
        }
        std::printf("  heap on entering the camp: first %.1f MB, last %.1f MB\n", mb(first_camp_heap_),
                    mb(last_camp_heap_));
        if (draw_every_)
            std::printf("  rooms' textures, left out of the heap: %.1f MB\n", mb(texture_bytes_));
        return grew;
    }

    Harness h_;
    long budget_;
    long draw_every_;  // 0: nothing drawn
    long steps_ = 0;
    uint64_t seed_ = 12345;
    std::string room_;
    long room_since_ = 0, longest_stay_ = 0, room_changes_ = 0;
    std::string stuck_room_;
    int max_instances_ = 0, cycles_ = 0, missed_ = 0, wild_exits_ = 0, give_ups_ = 0;
    double first_camp_heap_ = 0, last_camp_heap_ = 0;
    double texture_bytes_ = 0;
    std::vector<double> minute_heaps_;
    std::vector<soak::HeapSample> heap_samples_;
};

}  // namespace

int main(int argc, char** argv) {
    long steps = default_steps, draw_every = 0;
    auto whole = [](const char* text, long* out) {
        char* end = nullptr;
        *out = std::strtol(text, &end, 10);
        return *text && !*end && *out > 0;
    };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            if (!whole(argv[++i], &steps)) {
                std::fprintf(stderr, "--steps needs a positive whole number\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--draw-every") == 0 && i + 1 < argc) {
            if (!whole(argv[++i], &draw_every)) {
                std::fprintf(stderr, "--draw-every needs a positive whole number\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: cinderholt-soak [--steps N] [--draw-every K]\n");
            return 2;
        }
    }
    Soak soak(steps, draw_every);
    if (!soak.ok()) {
        std::fprintf(stderr, "the game did not start: %s\n", soak.error().c_str());
        return 2;
    }
    return soak.run();
}
