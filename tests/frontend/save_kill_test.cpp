// A process killed at a random moment while it saves the profile over and over: the file on disk always reads
// back as one whole profile, the one before that save or the one after it, and the next save still works.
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

#include "frontend/gamestate.hpp"
#include "frontend/savegame.hpp"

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
