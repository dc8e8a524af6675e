// The camp's hidden shop hot-spots: lit while the pointer is on them, opening their shops on release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) { return times_played(v, s) > 0; }

}  // namespace

TEST(CampMenu, ShopHotSpotsLightWhileUsedAndOpenTheirShops) {
    struct Case {
        const char* type;
        Vec2 at;
        const char* room;
    };
    for (const Case c : {Case{"objinvisgunsmithbutton", {150, 140}, "weaponry"},
                         Case{"objinvisarmorbutton", {150, 230}, "armory"}}) {
        // Each case needs its own camp, since the release at its end leaves for the shop.
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        h.room("gamemenu");
        h.step(1);
        // Drops the sounds of entering the camp, so the so_buttonhit1 below must come from the
        // pointer reaching the spot.
        h.sounds();
        const Instance* spot = first_by_name(c.type);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->image_alpha, 0);
        h.pointer_move(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 1);
        EXPECT_TRUE(contains(h.sounds(), "so_buttonhit1"));
        // Moving off the spot must darken it again, which proves the light follows the pointer and
        // is not switched on for good.
        h.pointer_move(640, 360);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 0);
        // The press comes straight from a point off the spot, so it has to light the spot without
        // a separate move first.
        h.pointer_press(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 1);
        h.pointer_release(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(room_name(), c.room) << c.type;
    }
}
