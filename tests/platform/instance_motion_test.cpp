// An instance's motion seen as horizontal and vertical speed: the parts of (speed, direction), y down.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/instance.hpp"

using namespace cinder;

namespace {

// Directions are degrees counter-clockwise from the right, and y grows downwards, so the vertical
// part is minus speed times the sine: speed 2 at 90 gives (0, -2), which is up. A negative speed
// moves backwards along its direction.
TEST(InstanceMotion, HspeedAndVspeedAreThePartsOfTheMotion) {
    struct Case {
        double speed, direction, h, v;
    };
    for (Case c : {Case{2, 0, 2, 0}, Case{2, 90, 0, -2}, Case{3, 180, -3, 0}, Case{4, 270, 0, 4},
                   Case{std::sqrt(2.0), 45, 1, -1}, Case{-2, 0, -2, 0}}) {
        Instance i;
        i.speed = c.speed;
        i.direction = c.direction;
        EXPECT_NEAR(i.hspeed(), c.h, 1e-9) << c.speed << " at " << c.direction;
        EXPECT_NEAR(i.vspeed(), c.v, 1e-9) << c.speed << " at " << c.direction;
    }
}

TEST(InstanceMotion, SettingOnePartKeepsTheOther) {
    Instance i;
    i.speed = 3;
    i.direction = 0;
    // The parts 3 and -4 combine to a speed of sqrt(9 + 16) = 5.
    i.set_vspeed(-4);  // up, keeping 3 to the right
    EXPECT_NEAR(i.speed, 5, 1e-9);
    EXPECT_NEAR(i.hspeed(), 3, 1e-9);
    EXPECT_NEAR(i.vspeed(), -4, 1e-9);
    i.set_hspeed(-3);  // now to the left, still up
    EXPECT_NEAR(i.speed, 5, 1e-9);
    EXPECT_NEAR(i.hspeed(), -3, 1e-9);
    EXPECT_NEAR(i.vspeed(), -4, 1e-9);
    // Left and up lies between 90 and 180, here at about 126.87 degrees.
    EXPECT_GT(i.direction, 90);
    EXPECT_LT(i.direction, 180);
}

TEST(InstanceMotion, ADirectionSurvivesSpeedZero) {
    Instance i;
    i.speed = 2;
    i.direction = 90;
    i.set_vspeed(0);
    // Exact comparisons: a cosine of 90 degrees computed in floating point can leave a tiny
    // remainder, which must not survive as a speed or turn the direction.
    EXPECT_EQ(i.speed, 0);
    EXPECT_EQ(i.direction, 90);
    i.set_velocity(0, 0);
    EXPECT_EQ(i.direction, 90);
    // A motion that is not zero replaces the remembered direction.
    i.set_hspeed(-1);
    EXPECT_NEAR(i.speed, 1, 1e-9);
    EXPECT_NEAR(i.direction, 180, 1e-9);
}

TEST(InstanceMotion, TheScenarioRunnerReadsAndSetsHspeedAndVspeedByName) {
    TypeInfo t;
    EXPECT_TRUE(t.has_var("hspeed"));
    EXPECT_TRUE(t.has_var("vspeed"));
    Instance i;
    // Setting the second part must not disturb the first: 6 and 8 give a speed of 10, and both
    // read back unchanged.
    ASSERT_TRUE(i.set_var("hspeed", Value(6.0)));
    ASSERT_TRUE(i.set_var("vspeed", Value(8.0)));
    EXPECT_NEAR(i.speed, 10, 1e-9);
    Value h, v;
    ASSERT_TRUE(i.get_var("hspeed", h));
    ASSERT_TRUE(i.get_var("vspeed", v));
    EXPECT_NEAR(h.num, 6, 1e-9);
    EXPECT_NEAR(v.num, 8, 1e-9);
}

}  // namespace
