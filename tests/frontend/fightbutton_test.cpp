// The camp's "fight!" beside the map list: the pointer's straight way from any point of a map row to it
// passes over no other row, so the map the player chose is the one the wave game opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/harness.hpp"

namespace cinder {

TEST(FightButton, TheWayFromEachMapRowToFightKeepsTheChosenMap) {
    struct Row {
        double top;
        double map;
        const char* room;
    };
    const Row rows[] = {
        {244, 4, "room5"}, {294, 0, "room2"}, {344, 1, "room1"}, {394, 2, "room4"}, {444, 3, "room3"}};
    constexpr double row_left = 975, row_right = 1270, row_height = 50;
    constexpr int way_steps = 40;
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Row& r : rows) {
        for (const double sx : {row_left + 3, (row_left + row_right) / 2, row_right - 3}) {
            for (const double sy : {r.top + 2, r.top + row_height / 2, r.top + row_height - 2}) {
                const std::string at = "from (" + std::to_string(sx) + ", " + std::to_string(sy) + ")";
                gs().chosenmap = r.map == 0 ? 1 : 0;
                h.room("gamemenu");
                const Instance* fight = first_by_name("objgogamebutton");
                ASSERT_NE(fight, nullptr);
                const Box box = fight->bbox();
                h.pointer_move(sx, sy);
                h.step(1);
                ASSERT_EQ(gs().chosenmap, r.map) << at;  // passing over the row chose it
                // Straight to the nearest height of the button, at its middle.
                const double tx = (box.left + box.right) / 2;
                const double ty = std::clamp(sy, box.top + 1, box.bottom - 1);
                for (int n = 1; n <= way_steps; ++n) {
                    const double f = static_cast<double>(n) / way_steps;
                    h.pointer_move(sx + (tx - sx) * f, sy + (ty - sy) * f);
                    h.step(1);
                    ASSERT_EQ(gs().chosenmap, r.map) << at << " at " << n;
                }
                EXPECT_EQ(fight->image_index, 1) << at;  // the pointer is on it
                if (sx != (row_left + row_right) / 2 || sy != r.top + row_height / 2) continue;
                // Once a row, from its middle: the release opens the chosen map.
                const double starts = gs().totalstarts;
                h.pointer_press(tx, ty);
                h.pointer_release(tx, ty);
                h.step(2);  // the press acts in the first step, the release in the second
                EXPECT_EQ(h.world().room(), r.room) << at;
                EXPECT_EQ(gs().dialog, wave_game_mode) << at;
                EXPECT_EQ(gs().totalstarts, starts + 1) << at;
            }
        }
    }
}

}  // namespace cinder
