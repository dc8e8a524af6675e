// The dungeon rooms: one player and one boss each, the second big enough for its summoning points, and open
// ground where the summons appear and under the boss, where the treasure slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/objakolyta.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

// True when no solid and no tree stands at the point.
bool open_ground(const World& w, double x, double y) {
    for (const Instance* i : w.instances()) {
        if (!i->alive() || i->type_name() == "objakolyta" || i->type_name() == "objplayer") continue;
        const bool blocks = i->solid || i->type_name() == "objstrom";
        const Box b = i->bbox();
        if (blocks && x >= b.left - 20 && x <= b.right + 20 && y >= b.top - 20 && y <= b.bottom + 20)
            return false;
    }
    return true;
}

TEST(DungeonRooms, EachHoldsOnePlayerAndOneBossOnOpenGround) {
    HarnessOptions o;
    o.draw = false;
    Harness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    for (int d = 1; d <= 4; ++d) {
        const std::string room = "dung" + std::to_string(d);
        SCOPED_TRACE(room);
        gs().dialog = 99 + d;
        h.room(room);
        World& w = h.world();
        EXPECT_EQ(count<objplayer>(), 1);
        ASSERT_EQ(count<objakolyta>(), 1);
        EXPECT_EQ(count_by_name("objGUIdraw"), 1);
        const objakolyta* boss = first<objakolyta>();
        for (double dy = 0; dy <= 120; dy += 10) EXPECT_TRUE(open_ground(w, boss->x, boss->y + dy)) << dy;
        if (d == 1)
            for (double dx : {-230.0, 230.0}) EXPECT_TRUE(open_ground(w, boss->x + dx, boss->y + 30)) << dx;
        if (d == 2) {
            EXPECT_GE(w.room_width(), 1500);
            EXPECT_GE(w.room_height(), 1050);
            for (auto [x, y] : std::vector<std::pair<double, double>>{
                     {1165, 1020}, {1460, 820}, {820, 808}, {985, 550}, {1330, 530}})
                EXPECT_TRUE(open_ground(w, x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace cinder
