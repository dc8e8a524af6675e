// The camp's tower figure: its kind's art and its size by the tower's level.
#include <gtest/gtest.h>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// Where gamemenu places the tower figure.
constexpr Vec2 tower_home{700, 450};

}  // namespace

TEST(CampMenu, TowerFigureTakesItsKindAndLevel) {
    struct Case {
        double tower, level;
        const char* sprite;
        double scale;
    };
    for (const Case c :
         {Case{0, 1, "sprtower1", 2.3}, Case{1, 23, "sprtower1", 2.35}, Case{2, 46, "sprtower2", 2.45}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().tower = c.tower;
        gs().tower1level = gs().tower2level = c.level;
        h.room("gamemenu");
        h.step(1);
        const Instance* t = first_by_name("objinmenutower");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, tower_home.x + 40);
        EXPECT_EQ(t->y, tower_home.y - 25);
        EXPECT_NEAR(t->image_xscale, c.scale, 1e-9) << "tower " << c.tower;
        EXPECT_EQ(t->sprite_name(), c.sprite);
    }
}
