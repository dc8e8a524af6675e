// The two screen covers: where they stand against the view, the fade from black and the fade to black.
#include "effects/objcovers.hpp"

#include <gtest/gtest.h>

#include "platform/assets.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// Places the two covers in an empty room and checks their position, size and opacity after set
// numbers of steps. A cover takes its place from view 0 at creation and again when stepped, so the
// zeros given to instance_create do not matter. One fades out and removes itself; the other fades
// in and remains.
TEST(ScreenCovers, FollowTheViewFromTwoHundredFiftyPixelsAboveLeft) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    View& v = h.world().view(0);
    v.visible = true;
    v.x = 400;
    v.y = 300;
    Instance* covers[] = {instance_create<objdeadzatemneni>(0, 0), instance_create<objzatemnovac>(0, 0)};
    for (Instance* c : covers) {
        EXPECT_EQ(c->x, 150);
        EXPECT_EQ(c->y, 50);
        // Big enough to hide the view from its corner.
        ASSERT_NE(c->sprite_index, nullptr);
        // The cover starts 250 pixels left of the view, so it must be 1280 + 250 = 1530 wide to
        // reach the view's right edge.
        EXPECT_GE(c->sprite_index->width * c->image_xscale, 1280 + 250) << c->type_name();
        EXPECT_GE(c->sprite_index->height * c->image_yscale, 720 + 250) << c->type_name();
    }
    v.x = 1000;
    v.y = 20;
    h.step();
    for (Instance* c : covers) {
        EXPECT_EQ(c->x, 750) << c->type_name();
        EXPECT_EQ(c->y, -230) << c->type_name();
    }
}

TEST(ScreenCovers, FadeFromBlackIsGoneAfterTwentySteps) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    instance_create<objzatemnovac>(0, 0);
    h.step(19);
    ASSERT_EQ(count<objzatemnovac>(), 1);
    // At 0.05 a step from 1, 1 - 19 * 0.05 = 0.05 is left, and step 20 brings it to 0.
    EXPECT_NEAR(first<objzatemnovac>()->image_alpha, 0.05, 1e-9);
    h.step();
    EXPECT_EQ(count<objzatemnovac>(), 0);
}

TEST(ScreenCovers, FadeToBlackReachesFullAndStays) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    instance_create<objdeadzatemneni>(0, 0);
    EXPECT_EQ(first<objdeadzatemneni>()->image_alpha, 0);
    h.step(49);
    EXPECT_NEAR(first<objdeadzatemneni>()->image_alpha, 0.98, 1e-9);
    // At 0.02 a step full black comes at step 50; without a cap the 249 steps would carry the
    // opacity to 4.98.
    h.step(200);
    ASSERT_EQ(count<objdeadzatemneni>(), 1);
    EXPECT_NEAR(first<objdeadzatemneni>()->image_alpha, 1.0, 1e-9);
}

}  // namespace
}  // namespace cinder
