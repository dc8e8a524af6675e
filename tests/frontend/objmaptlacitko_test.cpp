// The camp's map rows: passing over a row, or pressing and releasing on it, chooses its map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// The map rows, top to bottom: top edge and map index.
struct Row {
    double top;
    int map;
};
constexpr Row rows[] = {{244, 4}, {294, 0}, {344, 1}, {394, 2}, {444, 3}};
constexpr double row_left = 975, row_width = 295, row_height = 50;

bool contains(const std::vector<std::string>& v, const std::string& s) { return times_played(v, s) > 0; }

}  // namespace

TEST(CampMenu, PassingOverARowChoosesItsMap) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("gamemenu");
    h.step(1);
    h.sounds();
    for (const Row& r : rows) {
        h.pointer_move(row_left + row_width / 2, r.top + row_height / 2);
        h.step(1);
        EXPECT_EQ(gs().chosenmap, r.map) << "row at " << r.top;
        EXPECT_TRUE(contains(h.sounds(), "so_buttonhit1"));
    }
    // A press and a release on a row choose it too, and the room stays the camp.
    gs().chosenmap = 0;
    h.pointer_press(row_left + 10, rows[4].top + 5);
    h.step(1);
    EXPECT_EQ(gs().chosenmap, 3);
    gs().chosenmap = 0;
    h.pointer_release(row_left + 10, rows[4].top + 5);
    h.step(1);
    EXPECT_EQ(gs().chosenmap, 3);
    EXPECT_EQ(room_name(), "gamemenu");
}
