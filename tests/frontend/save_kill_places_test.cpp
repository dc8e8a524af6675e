// The real game killed while it saves from each of its saving places, reached by taps with new values each
// time round, at each point of a save in turn (the temporary file half written, synced but not renamed,
// renamed): after every kill the save on disk is the whole profile that point leaves, and the next launch
// starts from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "tests/rooms/roads.hpp"

namespace cinder {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Kills per place (CINDER_SAVE_KILLS may raise it): each point of a save in turn, at the first or the second
// save of the launch.
constexpr int default_kills = 12;
constexpr SavePoint points[] = {SavePoint::half_written, SavePoint::synced, SavePoint::renamed};
constexpr auto kill_limit = 300s;  // a launch up to its chosen save, far beyond any machine's slowness

// The profile's name carries a number the game under test moves on before each save: "Ann<marker>".
constexpr char name_stem[] = "Ann";
constexpr int marker_span = 1000000;  // the markers of one launch, above those of the launch before

// Exit codes of a launch that went wrong before the kill.
enum ChildFault { no_camp = 3, no_button = 4, lost_way = 5 };

// What a launch tells the test across the fork.
struct Shared {
    std::atomic<int> ready;    // the launch reached the camp and is going round
    std::atomic<long> marker;  // the highest marker set so far
    std::atomic<long> rounds;  // rounds gone round
    char loaded_name[64];      // the name the launch started with
    char fault[128];           // what went wrong, when the launch exits by itself
    // Set by the test before the launch: the point of which save after going round ends the launch.
    SavePoint kill_point;
    int kill_save;
    // Kept by the launch: its saves of the profile since going round, the marker of the last whole save, and
    // the marker of the save it was killed in.
    std::atomic<int> saves;
    std::atomic<long> last_saved;
    std::atomic<long> saving;
};
Shared* shared = nullptr;

[[noreturn]] void child_fails(ChildFault code, const std::string& what) {
    std::snprintf(shared->fault, sizeof shared->fault, "%s", what.c_str());
    std::_Exit(code);
}

std::string name_for(long marker) { return name_stem + std::to_string(marker); }

// The marker of a saved name, -1 when it is not one of ours.
long marker_of(const std::string& name) {
    const std::string stem = name_stem;
    if (name.compare(0, stem.size(), stem) != 0 || name.size() == stem.size()) return -1;
    const std::string digits = name.substr(stem.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// Sets the next marker; the game saves it at its next save.
void next_marker() { gs().name = name_for(++shared->marker); }

// A press and release at the middle of the first `type`, as in the road tests, but fatal to the launch.
void press(Harness& h, const char* type) {
    const Instance* button = first_by_name(type);
    if (!button) child_fails(no_button, std::string(type) + " missing in " + h.world().room());
    const Box b = button->bbox();
    roads::tap_at(h, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void go(Harness& h, const char* room) {
    if (!roads::reach(h, room))
        child_fails(lost_way, std::string("never reached ") + room + " from " + h.world().room());
}

// From the camp into a sub-screen by its button, `act` there, and back: the camp's entry saves.
void through(Harness& h, const char* button, const char* room, const std::function<void()>& act) {
    press(h, button);
    go(h, room);
    act();
    press(h, "objbackbutton");
    go(h, "gamemenu");
}

// Keeps the player alive in a wave game; false when there is no player.
bool keep_alive() {
    objplayer* p = first<objplayer>();
    if (!p) return false;
    p->zivot = p->maxzivot;
    return true;
}

struct Place {
    const char* what;
    std::function<void(Harness&)> prepare;      // once, from the camp
    std::function<void(Harness&, long)> round;  // one time round, ending in at least one save
};
void PrintTo(const Place& p, std::ostream* out) { *out << p.what; }

// Map rows' middles, for a changing chosen map.
constexpr double row_x = 1122, first_row_y = 269, row_gap = 50;

const Place places[] = {
    {"camp", nullptr,
     [](Harness& h, long n) {
         next_marker();
         h.pointer_move(row_x, first_row_y + row_gap * static_cast<double>(n % 5));
         h.step(1);
         through(h, "objstatsbutton", "statisticsroom", [] {});
     }},
    {"weaponry", nullptr,
     [](Harness& h, long n) {
         next_marker();
         gs().penize = 1000 + n;
         through(h, "objinvisgunsmithbutton", "weaponry",
                 [&] { press(h, n % 2 ? "objrifle1button" : "objrifle0button"); });
     }},
    {"armory", nullptr,
     [](Harness& h, long n) {
         next_marker();
         gs().penize = 1000 + n;
         through(h, "objinvisarmorbutton", "armory",
                 [&] { press(h, n % 2 ? "objarmor1button" : "objarmor0button"); });
     }},
    {"pet menu", nullptr,
     [](Harness& h, long n) {
         next_marker();
         through(h, "objgopetbutton", "petmenu", [&] {
             press(h, n % 2 ? "objbearicon" : "objvlkicon");
             press(h, "objfeedbutton");
         });
     }},
    {"tower menu", nullptr,
     [](Harness& h, long n) {
         next_marker();
         gs().penize = 1000 + n;
         through(h, "objarmorybutton", "towersmenu", [&] {
             press(h, n % 2 ? "objtower1button" : "objtower2button");
             press(h, "objupgradebutton");
         });
     }},
    {"fortress menu", nullptr,
     [](Harness& h, long n) {
         next_marker();
         through(h, "objgunsmithbutton", "fortressmenu", [&] {
             // Takes the first barricade off its slot and drops it on either side of the figure.
             constexpr double slot_x = 80, slot_y = 310, offset = 170;
             const Instance* figure = first_by_name("objfortressplayer");
             if (!figure) child_fails(no_button, "no fortress figure");
             h.pointer_secondary(slot_x, slot_y);
             h.step(1);
             h.pointer_press(slot_x, slot_y);
             h.step(1);
             h.pointer_release(slot_x, slot_y);
             h.step(1);
             const double x = figure->x + (n % 2 ? offset : -offset), y = figure->y;
             h.pointer_move(x, y);
             h.step(1);
             h.pointer_press(x, y);
             h.pointer_release(x, y);
             h.step(1);
         });
     }},
    {"autosave",
     [](Harness& h) {
         press(h, "objgogamebutton");
         if (!keep_alive()) child_fails(lost_way, "no player in " + h.world().room());
     },
     [](Harness& h, long) {
         // A new marker every 50 steps, so each autosave (one in 501 steps) holds another.
         next_marker();
         for (int k = 0; k < 50; ++k) {
             if (!keep_alive()) child_fails(lost_way, "the player is gone from " + h.world().room());
             h.step(1);
         }
     }},
    {"end of round", nullptr,
     [](Harness& h, long) {
         next_marker();
         press(h, "objgogamebutton");
         h.step(5);
         objplayer* p = first<objplayer>();
         if (!p) child_fails(lost_way, "no player in " + h.world().room());
         p->zivot = 0;
         for (int k = 0; k < roads::room_wait_limit && !first_by_name("objgamestatsfinishedbutton"); ++k)
             h.step(1);
         if (!first_by_name("objgamestatsfinishedbutton")) child_fails(lost_way, "no end-of-round room");
         h.step(1);
         next_marker();  // the room saved the round; "Continue" and the camp save this one
         press(h, "objgamestatsfinishedbutton");
         go(h, "gamemenu");
     }},
};

// A launch from the save in `dir` that goes round `place` until it is killed.
[[noreturn]] void launch(const Place& place, const fs::path& dir, long first_marker) {
    log_capture(true);  // the rooms' lines of hundreds of launches say nothing here
    HarnessOptions o = logic_only();
    o.save_dir = dir;
    Harness h(o);
    if (!h.ok()) child_fails(no_camp, h.error());
    h.start();
    if (!roads::reach(h, "gamemenu")) child_fails(no_camp, "the launch stopped in " + h.world().room());
    std::snprintf(shared->loaded_name, sizeof shared->loaded_name, "%s", gs().name.c_str());
    shared->marker = first_marker;
    shared->last_saved = marker_of(gs().name);
    set_save_point_hook([](SavePoint point, const fs::path& path) {
        if (path.filename() != "Save.sav") return;
        const long marker = marker_of(gs().name);
        if (point == SavePoint::renamed) shared->last_saved = marker;
        if (!shared->ready) return;
        if (point == SavePoint::half_written) ++shared->saves;
        if (shared->saves == shared->kill_save && point == shared->kill_point) {
            shared->saving = marker;
            ::raise(SIGKILL);
        }
    });
    if (place.prepare) place.prepare(h);
    shared->ready = 1;
    for (long n = 1;; ++n) {
        place.round(h, n);
        shared->rounds = n;
    }
}

std::string text_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The marker of the profile in `dir`, or a failure when the file is not one whole profile as the game writes
// it: every saved key there, byte for byte what saving its own values again writes.
::testing::AssertionResult whole_profile(const fs::path& dir, long& marker) {
    const fs::path path = dir / "Save.sav";
    const IniFile file = IniFile::load(path);
    if (!file.exists()) return ::testing::AssertionFailure() << "no save file";
    if (!file.read_ok() || !file.has_section("Save1")) return ::testing::AssertionFailure() << "unreadable";
    for (const GlobalEntry& e : saved_keys()) {
        if (file.read_string("Save1", e.key, "\x01") == "\x01")
            return ::testing::AssertionFailure() << "the key " << e.key << " is missing";
    }
    GameState g;
    load_profile(g, path);
    const fs::path again = dir / "again.sav";
    if (!save_profile(g, again)) return ::testing::AssertionFailure() << "could not save it again";
    const std::string before = text_of(path), after = text_of(again);
    fs::remove(again);
    if (before != after) return ::testing::AssertionFailure() << "torn:\n" << before;
    marker = marker_of(g.name);
    if (marker < 0) return ::testing::AssertionFailure() << "a name the game never had: " << g.name;
    return ::testing::AssertionSuccess();
}

class SaveKillAt : public ::testing::TestWithParam<Place> {};

TEST_P(SaveKillAt, EveryKillLeavesAWholeProfileTheGameSavedAndTheNextLaunchStartsFromIt) {
    const Place& place = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("cinder-savekill-places-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // Enough level and gold for the shops and the menus; both pets owned.
        std::ofstream out(dir / "Save.sav", std::ios::binary);
        out << "[Save1]\nname=" << name_for(0) << "\nlevel=20\npenize=1000\npet1have=1\npet2have=1\n";
    }
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    shared = new (mem) Shared{};

    int kills = default_kills;
    if (const char* env = std::getenv("CINDER_SAVE_KILLS")) kills = std::max(kills, std::atoi(env));
    long on_disk = 0;  // the marker of the profile the last kill left
    int kills_at[std::size(points)] = {};
    long rounds = 0;
    // One launch more than kills: the last only starts from what the last kill left.
    for (int k = 0; k <= kills; ++k) {
        const SavePoint point = points[k % std::size(points)];
        SCOPED_TRACE(std::string(place.what) + ", launch " + std::to_string(k + 1) + ", killed at point " +
                     std::to_string(static_cast<int>(point)) + " of save " +
                     std::to_string(1 + (k / std::size(points)) % 2));
        shared->ready = 0;
        shared->rounds = 0;
        shared->loaded_name[0] = 0;
        shared->fault[0] = 0;
        shared->kill_point = point;
        shared->kill_save = k < kills ? 1 + static_cast<int>(k / std::size(points)) % 2 : 0;
        shared->saves = 0;
        shared->saving = -1;
        const long first_marker = static_cast<long>(k + 1) * marker_span;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) launch(place, dir, first_marker);
        // The launch ends at its chosen point (the last one is killed once it goes round).
        int status = 0;
        bool ended = false;
        for (auto until = std::chrono::steady_clock::now() + kill_limit;
             std::chrono::steady_clock::now() < until && !(k == kills && shared->ready);) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the launch ended by itself, code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ": "
            << shared->fault;
        ASSERT_TRUE(shared->ready) << "the launch never went round";
        // The launch started from the profile the kill before left.
        EXPECT_EQ(std::string(shared->loaded_name), name_for(on_disk));
        if (k == kills) break;
        ASSERT_GE(shared->saving.load(), 0) << "the launch was never at its chosen point";
        rounds += shared->rounds;
        ++kills_at[k % std::size(points)];
        EXPECT_EQ(fs::exists(dir / "Save.sav.tmp"), point != SavePoint::renamed);
        long marker = -1;
        ASSERT_TRUE(whole_profile(dir, marker));
        if (point == SavePoint::renamed) {
            // The profile of the save that was killed, one this launch set.
            EXPECT_EQ(marker, shared->saving.load());
            EXPECT_GT(marker, first_marker);
        } else {
            // The last whole save before the one that was killed.
            EXPECT_EQ(marker, shared->last_saved.load());
        }
        on_disk = marker;
    }
    std::printf("%s: %d kills after %ld rounds in all: %d half written, %d synced, %d renamed\n", place.what,
                kills, rounds, kills_at[0], kills_at[1], kills_at[2]);
    ::munmap(mem, sizeof(Shared));
    shared = nullptr;
    fs::remove_all(dir);
}

std::string place_name(const ::testing::TestParamInfo<Place>& info) {
    std::string s = info.param.what;
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

INSTANTIATE_TEST_SUITE_P(Places, SaveKillAt, ::testing::ValuesIn(places), place_name);

}  // namespace
}  // namespace cinder
