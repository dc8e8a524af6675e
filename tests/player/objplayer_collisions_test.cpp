// The player's push-offs through the real collision step: the distance of each kind of partner, the axes on
// which he moves, two partners in one step, and the zombies that stop pushing once his death has begun.
#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

constexpr double px0 = 640, py0 = 400;

objplayer& open_field(Harness& h) {
    gs().dialog = 550;
    h.add_room("pushfield", {{"objplayer", px0, py0, {}}});
    h.room("pushfield");
    return *first<objplayer>();
}

TEST(PlayerCollisions, PushApartDistanceByPartner) {
    struct Case {
        const char* partner;
        double k;
    };
    const Case cases[] = {{"objstrom", 6},      {"objprop1", 6},       {"objdesertprop1", 6},
                          {"objobstacle1", 6},  {"objobstacle5", 6},   {"objbarrier", 6},
                          {"objtorch", 6},      {"objzombie", 5},      {"objbarikada0", 5},
                          {"objbarikada90", 5}, {"objbarikada180", 5}, {"objbarikada270", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        h.step();
        // Up and to the left of him, then level with him on x, then on his very point.
        struct Offset {
            double dx, dy, mx, my;
        };
        for (const Offset o : {Offset{-8, -8, 1, 1}, Offset{0, -8, 0, 1}, Offset{0, 0, 0, 0}}) {
            p.x = px0, p.y = py0;
            Instance* other = create_by_name(c.partner, px0 + o.dx, py0 + o.dy);
            ASSERT_NE(other, nullptr);
            other->speed = 0;
            const double ox = other->x;
            h.step();
            // A zombie this close stands still.
            EXPECT_EQ(p.x - px0, o.mx * c.k) << o.dx << "," << o.dy;
            EXPECT_EQ(p.y - py0, o.my * c.k) << o.dx << "," << o.dy;
            EXPECT_EQ(p.pozice, px0);  // his own x and the partner's, as the push found them
            if (c.k == 6) EXPECT_EQ(p.jehopozice, ox);
            other->destroy_self();
            h.step();
        }
    }
}

TEST(PlayerCollisions, TwoPartnersPushOneAfterTheOther) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.step();
    create_by_name("objstrom", px0 - 10, py0 - 10);
    create_by_name("objbarikada0", px0 + 20, py0 - 4);
    h.step();
    // The tree first: +6 on each axis; then the barricade, still to his right and above him: -5, +5.
    EXPECT_EQ(p.x, px0 + 6 - 5);
    EXPECT_EQ(p.y, py0 + 6 + 5);
}

TEST(PlayerCollisions, ZombiesStopPushingOnceHisDeathHasBegun) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.step();
    create_by_name("objplayerdeath", px0, py0);
    create_by_name("objzombie", px0 - 8, py0 - 8);
    p.x = px0, p.y = py0;
    h.step();
    EXPECT_EQ(p.x, px0);
    EXPECT_EQ(p.y, py0);
}

}  // namespace
}  // namespace cinder
