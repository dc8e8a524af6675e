// What the road tests share: the save read back, waiting for a room, a tap at a button, the first launch.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/world.hpp"

namespace cinder::roads {

namespace fs = std::filesystem;

constexpr int room_wait_limit = 600;  // steps; the logo alone takes about 140

struct Saved {
    IniFile file;
    std::string str(const char* key) const { return file.read_string("Save1", key, "<missing>"); }
    double num(const char* key) const { return file.read_real("Save1", key, -12345); }
};

inline Saved saved(Harness& h) { return Saved{IniFile::load(h.save_dir() / "Save.sav")}; }

// Steps until the room is `room`, adding each room entered on the way to `passed`; false when it never came.
inline bool reach(Harness& h, const std::string& room, std::vector<std::string>* passed = nullptr) {
    for (int n = 0; n < room_wait_limit && h.world().room() != room; ++n) {
        const std::string before = h.world().room();
        h.step(1);
        if (passed && h.world().room() != before) passed->push_back(h.world().room());
    }
    return h.world().room() == room;
}

// Presses and releases at a point of the view, in the pointer's own coordinates, a step for each.
inline void tap_at(Harness& h, double x, double y) {
    h.pointer_move(x, y);
    h.step(1);
    h.pointer_press(x, y);
    h.step(1);
    h.pointer_release(x, y);
    h.step(1);
}

// Presses and releases the pointer at the middle of the first instance of `type`, a step for each.
inline void tap(Harness& h, const char* type) {
    const Instance* button = first_by_name(type);
    ASSERT_NE(button, nullptr) << type << " in " << h.world().room();
    const Box b = button->bbox();
    tap_at(h, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// `tap` for a room whose view scrolls: the middle of the first instance of `type`, measured from the view.
inline void tap_in_view(Harness& h, const char* type) {
    const Instance* button = first_by_name(type);
    ASSERT_NE(button, nullptr) << type << " in " << h.world().room();
    const Box b = button->bbox();
    const Vec2 c = h.world().view_corner();
    tap_at(h, (b.left + b.right) / 2 - c.x, (b.top + b.bottom) / 2 - c.y);
}

// The first launch with no save file, up to the camp with the name "Ann" saved.
inline void first_launch(Harness& h) {
    ASSERT_FALSE(fs::exists(h.save_dir() / "Save.sav"));
    h.start();
    EXPECT_EQ(h.world().room(), "logoroom");
    std::vector<std::string> passed;
    ASSERT_TRUE(reach(h, "newcharacter", &passed));
    // The loading room reads the (missing) file and leaves within the step that opened it.
    EXPECT_EQ(passed, (std::vector<std::string>{"newcharacter"}));
    EXPECT_FALSE(fs::exists(h.save_dir() / "Save.sav"));
    h.sounds();
    h.answer("Ann");
    tap(h, "objnewnamebar");
    ASSERT_EQ(h.dialogs().prompts.size(), 1u);
    h.sounds();
    tap(h, "objcreatecharbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_TRUE(reach(h, "gamemenu"));
    h.step(2);
    ASSERT_TRUE(fs::exists(h.save_dir() / "Save.sav"));
    EXPECT_EQ(saved(h).str("name"), "Ann");
}

}  // namespace cinder::roads
