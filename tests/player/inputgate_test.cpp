// The input gate's line steps: the 35 tutorial steps in which the player may not act.
#include "player/inputgate.hpp"

#include <gtest/gtest.h>

using namespace cinder;

TEST(InputGate, LineStepsAreTheThirtyFive) {
    int n = 0;
    for (int d = -5; d <= 600; ++d) n += dialog_is_line_step(d);
    EXPECT_EQ(n, 35);
    for (double d : {2.0, 17.0, 21.0, 23.0, 27.0, 29.0, 38.0, 39.0, 44.0, 0.0, 100.0, 550.0, 3.5})
        EXPECT_FALSE(dialog_is_line_step(d)) << d;
    for (double d : {1.0, 3.0, 16.0, 18.0, 20.0, 22.0, 24.0, 26.0, 28.0, 30.0, 37.0, 40.0, 43.0})
        EXPECT_TRUE(dialog_is_line_step(d)) << d;
}
