// The camp's pet figure: its size by the pet's level, taken once beside the avatar, and a tap that opens the
// pet menu.
#include "frontend/objinmenupet.hpp"

#include <gtest/gtest.h>

#include "frontend/objinmenuplayer.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

TEST(CampMenu, PetScaleShrinksOnceOnTheCampAndFollowsTheLevelElsewhere) {
    struct Case {
        double pet, level;
        bool avatar;
        const char* sprite;
        double scale;
    };
    for (const Case c : {Case{1, 1, true, "inmenumedved", 0.698}, Case{2, 50, true, "inmenuvlk", 1.09},
                         Case{1, 1, false, "inmenumedved", 0.908}, Case{2, 50, false, "inmenuvlk", 1.3}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().pet = c.pet;
        gs().pet1level = gs().pet2level = c.level;
        h.room("gamemenu");
        if (!c.avatar) destroy_all<objinmenuplayer>();
        h.step(2);
        const objinmenupet* pet = first<objinmenupet>();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->sprite_name(), c.sprite);
        EXPECT_NEAR(pet->image_xscale, c.scale, 1e-9) << "pet " << c.pet << " avatar " << c.avatar;
        EXPECT_NEAR(pet->image_yscale, c.scale, 1e-9);
        // Beside the avatar the size is taken once; elsewhere the figure follows the level every step.
        gs().pet1level = gs().pet2level = c.level + 25;
        h.step(1);
        if (c.avatar)
            EXPECT_NEAR(pet->image_xscale, c.scale, 1e-9);
        else
            EXPECT_NEAR(pet->image_xscale, c.scale + 25 * 4.0 / 500, 1e-9);
    }
}

TEST(CampMenu, TappingThePetOpensThePetMenu) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().pet = 1;
    h.room("gamemenu");
    h.step(2);
    const objinmenupet* pet = first<objinmenupet>();
    ASSERT_NE(pet, nullptr);
    const Box b = pet->bbox();
    h.pointer_press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(1);
    h.pointer_release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(1);
    EXPECT_EQ(room_name(), "petmenu");
}
