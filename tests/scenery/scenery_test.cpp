// The scenery props: the tree's sheet, variant and size by tree kind, the desert prop's size, the torch's
// flames and glow by quality and pause, and what is solid.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {
namespace {

// Each kind gets 1200 trees, made and destroyed one at a time, and the loop tallies how often each
// frame and each mirrored tree turns up. Kind 1, for example, must show four different frames of
// "strom2" over the run.
TEST(Scenery, TreesTakeTheSheetVariantAndSizeOfTheTreeKind) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double kind;
        const char* sheet;
        int variants;
        double scale_lo, scale_hi;
    };
    for (const Case c : {Case{0, "strom", 1, 1.1, 1.4}, Case{1, "strom2", 4, 1.4, 1.7},
                         Case{2, "strom3", 2, 1.25, 1.55}, Case{3, "strom4", 3, 1.1, 1.4}}) {
        SCOPED_TRACE(c.sheet);
        h.blank_room("trees");
        gs().typstromu = c.kind;
        std::map<int, int> frames;
        int mirrored = 0;
        constexpr int n = 1200;
        for (int k = 0; k < n; ++k) {
            objstrom* t = instance_create<objstrom>(100, 300);
            EXPECT_EQ(t->sprite_name(), c.sheet);
            EXPECT_EQ(t->image_speed, 0);
            // Depth is the negated y: a tree at y 300 lies at -300.
            EXPECT_EQ(t->depth, -300);
            // Mirroring flips only the sign of the x scale, so both scales share one rolled size.
            EXPECT_EQ(std::abs(t->image_xscale), t->image_yscale);
            // The range is half-open: the low end may be rolled, with 1e-9 of slack for rounding,
            // and the high end may not.
            EXPECT_GE(t->image_yscale, c.scale_lo - 1e-9);
            EXPECT_LT(t->image_yscale, c.scale_hi);
            ++frames[static_cast<int>(t->image_index)];
            mirrored += t->image_xscale < 0;
            t->destroy_self();
        }
        EXPECT_EQ(static_cast<int>(frames.size()), c.variants);
        // Loose bounds keep a fair random roll from failing: with 4 variants each frame is
        // expected 300 times, give or take 75. 1200 divides evenly by each variant count in the
        // table.
        for (auto [frame, seen] : frames) EXPECT_NEAR(seen, n / c.variants, n / c.variants / 4) << frame;
        // About half are mirrored: 600 of 1200, give or take 120.
        EXPECT_NEAR(mirrored, n / 2, n / 10);
    }
    // Any other kind keeps the room's look.
    gs().typstromu = 7;
    // The trees carry no own sheet for kind 7, so "strom", also the sheet of kind 0, is what
    // remains.
    EXPECT_EQ(instance_create<objstrom>(0, 0)->sprite_name(), "strom");
}

TEST(Scenery, TorchesBurnWhileTheGameRunsAndGlowAboveLowEffects) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double effects, pause;
        bool fire, glow;
    };
    // Effects 0 takes away only the glow; a pause takes away the flames and the glow even at
    // effects 2.
    for (const Case c : {Case{2, 0, true, true}, Case{1, 0, true, true}, Case{0, 0, true, false},
                         Case{2, 1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.effects) + " pause " + std::to_string(c.pause));
        h.blank_room("torches");
        gs().effectsq = c.effects;
        gs().heawen = c.pause;
        objtorch* t = instance_create<objtorch>(300, 300);
        EXPECT_EQ(t->image_xscale, 0.5);
        // The particles are counted after 20 steps, not at creation, so the torch has had time to
        // emit them.
        h.step(20);
        EXPECT_EQ(count_by_name("objtorchfire") > 0, c.fire);
        EXPECT_EQ(count_by_name("objtorchlight") > 0, c.glow);
    }
}

TEST(Scenery, TreesSolidPropsAndTorchesAreSolidTheRestIsNot) {
    // Solidity is read from the type's record by name, so this test needs no harness, room or
    // instance.
    for (const char* solid : {"objstrom", "objdesertprop1", "objprop1", "objprop2", "objtorch"})
        EXPECT_TRUE(types().find(solid)->solid) << solid;
    for (const char* open : {"objhrob", "objhrobkriz", "objrozbityvuz", "objnewchartree", "objdied2tree",
                             "objdied3tree", "objdied4tree", "objscenedeadtree"})
        EXPECT_FALSE(types().find(open)->solid) << open;
}

TEST(Scenery, DesertPropsRollTheirSize) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room("desert");
    // 200 rolls probe the bounds only; how the sizes spread between 0.8 and 1.1 is not tested.
    for (int k = 0; k < 200; ++k) {
        const objdesertprop1* d = instance_create<objdesertprop1>(0, 50);
        EXPECT_GE(d->image_yscale, 0.8);
        EXPECT_LT(d->image_yscale, 1.1);
        EXPECT_EQ(std::abs(d->image_xscale), d->image_yscale);
        EXPECT_EQ(d->depth, -50);
    }
}

}  // namespace
}  // namespace cinder
