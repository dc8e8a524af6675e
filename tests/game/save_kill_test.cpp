// A process killed while it saves the profile: at each chosen point of a save the file on disk reads back as
// exactly the profile before that save or after it, and at random moments of saves made over and over always
// as one of the two; the next save still works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/ini.hpp"

namespace cinder {
namespace {

namespace fs = std::filesystem;

// Kills per run (CINDER_SAVE_KILLS may raise it), and the longest wait before a kill.
constexpr int default_kills = 60;
constexpr int longest_wait_us = 4000;

// Two profiles that differ in every saved key; the strings are long enough to span several lines.
GameState profile(int which) {
    GameState g;
    int n = 0;
    for (const GlobalEntry& e : saved_keys()) {
        ++n;
        if (e.is_string())
            g.*(e.str) = std::string(150 + which * 40, static_cast<char>('a' + which)) + std::to_string(n);
        else
            g.*(e.num) = which * 1000 + n + 0.25;
    }
    // The loader forces these two, so both profiles hold what it forces.
    g.autoaiming = 1;
    g.aimvisible = 0;
    return g;
}

bool same_profile(const GameState& a, const GameState& b) {
    for (const GlobalEntry& e : saved_keys()) {
        if (e.is_string() ? a.*(e.str) != b.*(e.str) : a.*(e.num) != b.*(e.num)) return false;
    }
    return true;
}

// 0 or 1 for the profile the file holds, -1 for anything else.
int profile_on_disk(const fs::path& path, const GameState& a, const GameState& b) {
    GameState g;
    if (!load_profile(g, path)) return -1;
    return same_profile(g, a) ? 0 : same_profile(g, b) ? 1 : -1;
}

TEST(SaveKill, AKillAtEachPointOfASaveLeavesTheProfileOfThatPoint) {
    struct Case {
        SavePoint point;
        const char* what;
        int left;       // the profile the file holds after the kill: 0 the old, 1 the new
        bool tmp_left;  // the temporary file is still there
    };
    const Case cases[] = {
        {SavePoint::half_written, "the temporary file half written", 0, true},
        {SavePoint::synced, "the temporary file synced, not renamed", 0, true},
        {SavePoint::renamed, "the temporary file renamed", 1, false},
    };
    const fs::path dir = fs::temp_directory_path() / ("cinder-savekill-points-" + std::to_string(::getpid()));
    const fs::path path = dir / "Save.sav";
    const GameState a = profile(0), b = profile(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(save_profile(a, path));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            set_save_point_hook([&](SavePoint p, const fs::path&) {
                if (p == c.point) ::raise(SIGKILL);
            });
            save_profile(b, path);
            std::_Exit(0);  // the hook never came: the parent sees a plain exit
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save passed no such point";
        EXPECT_EQ(fs::exists(path.string() + ".tmp"), c.tmp_left);
        EXPECT_EQ(profile_on_disk(path, a, b), c.left);
        // A leftover temporary never stops the next save.
        ASSERT_TRUE(save_profile(b, path));
        EXPECT_EQ(profile_on_disk(path, a, b), 1);
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    }
    fs::remove_all(dir);
}

TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewProfile) {
    const fs::path dir = fs::temp_directory_path() / ("cinder-savekill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "Save.sav";
    const GameState a = profile(0), b = profile(1);
    ASSERT_TRUE(save_profile(a, path));

    int kills = default_kills;
    if (const char* env = std::getenv("CINDER_SAVE_KILLS")) kills = std::max(kills, std::atoi(env));
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> wait_us(0, longest_wait_us);
    int seen[2] = {0, 0}, mid_save = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the other profile, then this one, and so on, until killed.
            for (int n = 1;; ++n) save_profile(n % 2 ? b : a, path);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
        if (fs::exists(path.string() + ".tmp")) ++mid_save;
        int which = profile_on_disk(path, a, b);
        ASSERT_NE(which, -1) << "the file holds neither profile after the kill";
        ++seen[which];
        // A leftover temporary never stops the next save.
        ASSERT_TRUE(save_profile(which ? a : b, path));
        ASSERT_EQ(profile_on_disk(path, a, b), which ? 0 : 1);
    }
    std::printf("%d kills: %d left the first profile, %d the second, %d during a write\n", kills, seen[0],
                seen[1], mid_save);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cinder
