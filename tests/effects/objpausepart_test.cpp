// The pause-screen particles: they live only while the game is paused, rise and fade by their phases, and
// the logo's motes are drawn larger.
#include "effects/objpausepart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frontend/objlogotext.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"

namespace cinder {
namespace {

int pause_particles() {
    return count<objpausepart>() + count<objpauseflydirt>() + count<objkruzok>() + count<objpausepart3>();
}

void make_each(int n) {
    for (int k = 0; k < n; ++k) {
        instance_create<objpausepart>(100 + k, 400);
        instance_create<objpauseflydirt>(300 + k, 400);
        instance_create<objkruzok>(500 + k, 400);
        instance_create<objpausepart3>(700 + k, 400);
    }
}

TEST(PauseParticles, VanishInTheFirstStepThatFindsTheGameRunning) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    gs().heawen = 1;
    make_each(5);
    h.step(10);
    ASSERT_EQ(pause_particles(), 20);
    gs().heawen = 0;
    h.step();
    EXPECT_EQ(pause_particles(), 0);

    // Made while the game runs, they die in their first step.
    make_each(1);
    EXPECT_EQ(pause_particles(), 4);
    h.step();
    EXPECT_EQ(pause_particles(), 0);
}

TEST(PauseParticles, LogoMotesAndCirclesAreLarger) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        bool logo;
        std::string type;
        double lo, hi;
    };
    const std::vector<Case> cases = {
        {false, "objpauseflydirt", 0.15, 0.75},
        {true, "objpauseflydirt", 0.65, 1.25},
        {false, "objkruzok", 4.0, 6.0},
        {true, "objkruzok", 4.3, 6.3},
    };
    for (const Case& c : cases) {
        if (c.logo)
            h.room("logoroom");
        else
            h.blank_room("empty");
        gs().heawen = 1;
        // Two hundred more of the type, beside the logo's own when the logo is there.
        for (int k = 0; k < 200; ++k) {
            if (c.type == "objpauseflydirt")
                instance_create<objpauseflydirt>(640, 360);
            else
                instance_create<objkruzok>(640, 360);
        }
        double lo = 1e9, hi = -1e9;
        int seen = 0;
        for (Instance* i : h.world().instances()) {
            if (!i->alive() || i->type_name() != c.type) continue;
            ++seen;
            EXPECT_EQ(i->image_xscale, i->image_yscale);
            lo = std::min(lo, i->image_xscale);
            hi = std::max(hi, i->image_xscale);
        }
        SCOPED_TRACE(c.type + (c.logo ? " with the logo" : " without it"));
        EXPECT_EQ(seen, c.logo ? 400 : 200);
        EXPECT_GE(lo, c.lo);
        EXPECT_LT(hi, c.hi);
        // The whole spread is used, so the bonus is not hiding in a narrower range.
        EXPECT_LT(lo, c.lo + 0.05 * (c.hi - c.lo));
        EXPECT_GT(hi, c.hi - 0.05 * (c.hi - c.lo));
    }
}

TEST(PauseParticles, TheLogoMakesFourHundredAndNeverMore) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("logoroom");
    EXPECT_EQ(count<objpauseflydirt>(), 200);
    EXPECT_EQ(count<objkruzok>(), 200);
    each<objkruzok>([](objkruzok& k) {
        EXPECT_TRUE(k.x >= 0 && k.x < 1280 && k.y >= 0 && k.y < 720) << k.x << "," << k.y;
    });
    // None is replaced and none has faded out by the end of the logo.
    h.step(140);
    ASSERT_EQ(room_name(), "logoroom");
    EXPECT_EQ(count<objpauseflydirt>(), 200);
    EXPECT_EQ(count<objkruzok>(), 200);
    EXPECT_EQ(count<objpausepart>() + count<objpausepart3>(), 0);
}

TEST(PauseParticles, LiveThroughTheirPhasesWhilePaused) {
    struct Case {
        std::string name;
        std::function<void()> make;
        std::function<double()> alpha;
        int dies_at;
        double peak;
    };
    const std::vector<Case> cases = {
        // 0.6 falling by 0.01 a step from its first.
        {"objpausepart", [] { instance_create<objpausepart>(640, 600); },
         [] { return first<objpausepart>()->image_alpha; }, 60, 0.59},
        // 6 steps in to 0.25, held until the hold count passes 30 (step 36), then 0.002 a step.
        {"objpauseflydirt", [] { instance_create<objpauseflydirt>(640, 600)->timing2 = 30; },
         [] { return first<objpauseflydirt>()->image_alpha; }, 156, 0.25},
        {"objkruzok", [] { instance_create<objkruzok>(640, 600)->timing2 = 25.7; },
         [] { return first<objkruzok>()->image_alpha; }, 151, 0.25},
        // 13 steps in to 0.14, held until the hold count passes 100 (step 113), out from step 114.
        {"objpausepart3", [] { instance_create<objpausepart3>(640, 600)->waitspeed = 100; },
         [] { return first<objpausepart3>()->image_alpha; }, 127, 0.14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room("empty");
        gs().heawen = 1;
        c.make();
        int died = 0;
        double peak = 0;
        for (int s = 1; s <= 400 && !died; ++s) {
            h.step();
            if (pause_particles() == 0)
                died = s;
            else
                peak = std::max(peak, c.alpha());
        }
        EXPECT_NEAR(died, c.dies_at, 1);
        EXPECT_NEAR(peak, c.peak, 1e-9);
    }
}

TEST(PauseParticles, RisersClimbByTheirFlightSpeedAndSmokeKeepsItsHeading) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("empty");
    gs().heawen = 1;
    objpauseflydirt* mote = instance_create<objpauseflydirt>(640, 600);
    objpausepart3* smoke = instance_create<objpausepart3>(640, 600);
    const double heading = smoke->direction;
    EXPECT_GT(heading, 75);
    EXPECT_LE(heading, 105);
    for (int s = 0; s < 20; ++s) {
        const double mx = mote->x, my = mote->y, sx = smoke->x, sy = smoke->y;
        h.step();
        // The walk has already set this step's horizontal speed.
        EXPECT_NEAR(mote->y, my - mote->flightspeed, 1e-9);
        EXPECT_NEAR(mote->x, mx + mote->turninspeed, 1e-9);
        EXPECT_NEAR(std::hypot(smoke->x - sx, smoke->y - sy), smoke->flightspeed, 1e-9);
        EXPECT_NEAR(smoke->direction, heading, 1e-9);
    }
}

}  // namespace
}  // namespace cinder
