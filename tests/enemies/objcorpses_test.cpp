// The corpses and the ammunition pickups: what a corpse counts, its drops every 13 steps while touched, its
// fade, the third dungeon's rules, and a pickup reaching the player.
#include "enemies/objcorpses.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/objreloadkulka.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

objplayer* field(Harness& h, double dialog = 550) {
    h.blank_room("corpsefield");
    gs().heawen = 0;
    gs().effectsq = 0;
    gs().dialog = dialog;
    return instance_create<objplayer>(640, 400);
}

TEST(Corpses, CountTheKillGiveRageAndPetExperienceInWaveGamesOnly) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double dialog, pet, pet_level, level;
        bool orc;
        double pet_exp;
    };
    for (const Case c :
         {Case{550, 1, 1, 5, false, 1}, Case{550, 1, 1, 5, true, 3}, Case{550, 2, 3, 5, true, 3},
          Case{550, 2, 5, 5, false, 0}, Case{100, 1, 1, 5, true, 0}, Case{0, 2, 1, 5, false, 0},
          Case{550, 0, 1, 5, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.dialog) + (c.orc ? " orc" : " ghoul") + " pet " +
                     std::to_string(c.pet));
        objplayer* p = field(h, c.dialog);
        GameState& g = gs();
        g.pet = c.pet;
        g.pet1level = g.pet2level = c.pet_level;
        g.level = c.level;
        g.pet1exp = g.pet2exp = 0;
        g.totalkills = 10;
        g.lasttotalkills = 2;
        const double rage = p->rage;
        Instance* corpse = c.orc ? static_cast<Instance*>(instance_create<objorcdeath>(100, 100))
                                 : static_cast<Instance*>(instance_create<objzombiedeath>(100, 100));
        EXPECT_EQ(g.totalkills, 11);
        EXPECT_EQ(g.lasttotalkills, 3);
        EXPECT_EQ(p->rage, rage + 1);
        EXPECT_EQ(g.pet1exp + g.pet2exp, c.pet_exp);
        EXPECT_NEAR(std::abs(corpse->image_xscale), c.orc ? 0.9 : 0.85, 1e-9);
    }
}

// The unpaused steps (from 1) in which a held pickup dropped, over n steps of standing on the corpse. The
// corpse is looked up by id each step: once it has faded away it is freed.
std::vector<int> drops(Harness& h, zombiecorpse& c, int n) {
    std::vector<int> at;
    const int id = c.id;
    for (int s = 1; s <= n; ++s) {
        auto* corpse = static_cast<zombiecorpse*>(h.world().find_by_id(id));
        if (!corpse) break;
        const double held = corpse->mamammo;
        h.step();
        corpse = static_cast<zombiecorpse*>(h.world().find_by_id(id));
        if (corpse && corpse->mamammo < held) at.push_back(s);
    }
    return at;
}

TEST(Corpses, DropOnePickupEveryThirteenStepsWhileThePlayerStandsOnThem) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer* p = field(h);
    auto* c = instance_create<objzombiedeath>(p->x, p->y);
    c->mamammo = 4;
    const double reserve = p->nammo;
    EXPECT_EQ(drops(h, *c, 60), (std::vector<int>{14, 27, 40, 53}))
        << "13 steps apart, the first 13 steps after it came";
    h.step(10);
    EXPECT_EQ(p->nammo, reserve + 4) << "each pickup flies to him and gives one cartridge";
    EXPECT_EQ(count<objreloadkulka>(), 0);

    // A pause holds the count; off the corpse nothing drops.
    auto* d = instance_create<objorcdeath>(p->x, p->y);
    d->mamammo = 4;
    h.step(5);
    gs().heawen = 1;
    h.step(40);
    gs().heawen = 0;
    EXPECT_EQ(drops(h, *d, 9), (std::vector<int>{9}));
    p->x += 400;
    EXPECT_TRUE(drops(h, *d, 40).empty());
}

TEST(Corpses, FadeAwayAndDropNothingOnceHalfFaded) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    struct Case {
        double dialog;
        int life;
    };
    for (const Case c : {Case{550, 432}, Case{102, 236}}) {
        SCOPED_TRACE(c.dialog);
        objplayer* p = field(h, c.dialog);
        p->x = 1200;  // well away from the corpse, and still inside the room
        auto* corpse = instance_create<objzombiedeath>(100, 100);
        h.step(c.life - 1);
        EXPECT_EQ(count<objzombiedeath>(), 1);
        h.step();
        EXPECT_EQ(count<objzombiedeath>(), 0);
        (void)corpse;
    }
    // Reached after its alpha fell to 0.5, or in the third dungeon at all, a corpse gives nothing.
    for (double dialog : {550.0, 102.0}) {
        objplayer* p = field(h, dialog);
        auto* corpse = instance_create<objzombiedeath>(p->x, p->y);
        corpse->mamammo = 4;
        if (dialog == 550) corpse->image_alpha = 0.5;
        EXPECT_TRUE(drops(h, *corpse, 60).empty()) << dialog;
    }
}

TEST(Corpses, RollZeroToFourPickups) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    field(h);
    int seen[5] = {};
    for (int k = 0; k < 1600; ++k) {
        auto* c = instance_create<objzombiedeath>(100, 100);
        ++seen[static_cast<int>(c->mamammo)];
        c->destroy_self();
    }
    EXPECT_NEAR(seen[0], 100, 40);
    EXPECT_NEAR(seen[2], 600, 80);
    EXPECT_NEAR(seen[4], 100, 40);
}

TEST(Pickups, FlyToANearPlayerOnlyAndWaitForHimOtherwise) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer* p = field(h);
    auto* far = instance_create<objreloadkulka>(p->x + 500, p->y);
    const int near = instance_create<objreloadkulka>(p->x + 150, p->y)->id;
    h.sounds();
    h.step(30);
    EXPECT_EQ(far->x, p->x + 500);
    EXPECT_EQ(h.world().find_by_id(near), nullptr);  // collected, and freed
    const auto played = h.sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "so_ammoobtain"), 1);
}

}  // namespace
}  // namespace cinder
