// The five wave maps: each opens with one player whom the view follows, and its edges hold him in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

const std::vector<std::string> wave_rooms = {"room1", "room2", "room3", "room4", "room5"};
const std::vector<std::string> obstacle_types = {"objobstacle1", "objobstacle2", "objobstacle3",
                                                 "objobstacle4", "objobstacle5", "objbarrier"};

bool inside_room(const World& w, const Instance& i) {
    const Box b = i.bbox();
    return b.left >= 0 && b.top >= 0 && b.right <= w.room_width() && b.bottom <= w.room_height();
}

// Walks the player from points in a band `band` px inside each side straight toward that side (and 45 degrees
// to either hand) by move to contact; returns how many walks ended with his box outside the room.
int walks_out(World& w, Instance& player, double band) {
    const double step = 24, reach = band + 400;
    struct Side {
        double x0, y0, dx, dy, toward;
    };
    const double rw = w.room_width(), rh = w.room_height();
    const Side sides[] = {
        {0, band, 1, 0, 90}, {0, rh - band, 1, 0, 270}, {band, 0, 0, 1, 180}, {rw - band, 0, 0, 1, 0}};
    int out = 0;
    for (const Side& s : sides) {
        const double length = s.dx != 0 ? rw : rh;
        for (double t = step; t < length - step; t += step) {
            const double px = s.x0 + s.dx * t, py = s.y0 + s.dy * t;
            if (!w.place_free_of_solids(player, px, py)) continue;
            for (double turn : {-45.0, 0.0, 45.0}) {
                player.x = px;
                player.y = py;
                w.move_contact_solid(player, s.toward + turn, reach);
                if (!inside_room(w, player)) ++out;
            }
        }
    }
    return out;
}

TEST(WaveRooms, EachOpensWithOnePlayerFreeToMoveAndTheViewOnHim) {
    for (const std::string& room : wave_rooms) {
        SCOPED_TRACE(room);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(room);
        World& w = h.world();
        EXPECT_EQ(w.room_width(), 2560);
        EXPECT_EQ(w.room_height(), 1920);
        ASSERT_EQ(count_by_name("objplayer"), 1);
        Instance* player = first_by_name("objplayer");
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(w.place_free_of_solids(*player, player->x, player->y)) << "he starts inside an obstacle";
        for (const std::string& type : obstacle_types) {
            const TypeInfo* t = types().find(type);
            ASSERT_NE(t, nullptr) << type;
            EXPECT_TRUE(t->solid) << type;
        }
        EXPECT_GT(count_by_name("objbarrier"), 0);

        EXPECT_EQ(w.view(0).follow, "objplayer");
        EXPECT_FALSE(w.view(1).visible);
        h.step(2);
        ASSERT_EQ(w.visible_view(), 0);
        EXPECT_DOUBLE_EQ(w.view(0).x, player->x - 640);
        EXPECT_DOUBLE_EQ(w.view(0).y, player->y - 360);
        // Moved off, the view catches up on the next step; against the corner it stops at the room's edge.
        for (double dx : {300.0, -300.0, 0.0})
            if (w.place_free_of_solids(*player, player->x + dx, player->y - 200)) {
                player->x += dx;
                break;
            }
        player->y -= 200;
        h.step(1);
        EXPECT_DOUBLE_EQ(w.view(0).x, player->x - 640);
        EXPECT_DOUBLE_EQ(w.view(0).y, player->y - 360);
        player->x = 150;
        player->y = 150;
        h.step(1);
        EXPECT_DOUBLE_EQ(w.view(0).x, 0);
        EXPECT_DOUBLE_EQ(w.view(0).y, 0);
    }
}

TEST(WaveRooms, TheEdgesAreClosedAllRound) {
    for (const std::string& room : wave_rooms) {
        SCOPED_TRACE(room);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(room);
        Instance* player = first_by_name("objplayer");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(walks_out(h.world(), *player, 200), 0);
    }
}

TEST(WaveRooms, TheEdgeWalkFindsAGapInTheWall) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("room2");
    World& w = h.world();
    Instance* player = first_by_name("objplayer");
    ASSERT_NE(player, nullptr);
    // Take away everything solid near the top edge between x 1200 and 1400: the walk must get out there.
    for (Instance* i : w.instances())
        if (i->solid && i->y < 400 && i->x > 1200 && i->x < 1400) w.destroy(*i);
    EXPECT_GT(walks_out(w, *player, 200), 0);
}

}  // namespace
}  // namespace cinder
