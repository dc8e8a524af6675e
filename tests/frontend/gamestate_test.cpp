// The numbered globals by slot and kind: each view reaches the global of its own number.
#include "frontend/gamestate.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace cinder;

namespace {

// Writes a distinct value through a view and reads it back by the global's name.
void expect_named(const GameState& g, const std::string& key, double want) {
    Value v;
    // A failed ASSERT returns from this helper alone, so the calling test goes on to the next
    // name, and v is not compared when the lookup fails.
    ASSERT_TRUE(g.get(key, v)) << key;
    EXPECT_EQ(v.num, want) << key;
}

TEST(NumberedGlobals, BarricadeAndTowerSlotsNameTheirOwnGlobals) {
    GameState g;
    for (int n = 1; n <= barricade_slot_count; ++n) {
        // The view is a local object that is gone before the names are read, so assigning to its
        // fields must write through to g.
        BarricadeSlot s = g.barricade_slot(n);
        s.x = n * 10 + 1;
        s.y = n * 10 + 2;
        s.used = n * 10 + 3;
        s.smer = n * 10 + 4;
    }
    for (int n = 1; n <= tower_slot_count; ++n) {
        TowerSlot s = g.tower_slot(n);
        s.x = n * 100 + 1;
        s.y = n * 100 + 2;
        s.used = n * 100 + 3;
    }
    // Reading starts after every slot is written, so a view that reached a neighbour's global is
    // caught: if slot 2 wrote to barricade1x, that global would hold 21 instead of 11.
    for (int n = 1; n <= barricade_slot_count; ++n) {
        const std::string b = "barricade" + std::to_string(n);
        expect_named(g, b + "x", n * 10 + 1);
        expect_named(g, b + "y", n * 10 + 2);
        expect_named(g, b + "used", n * 10 + 3);
        expect_named(g, b + "smer", n * 10 + 4);
        // The const overload must reach the same global as the writable view.
        EXPECT_EQ(static_cast<const GameState&>(g).barricade_slot(n).smer, n * 10 + 4);
    }
    for (int n = 1; n <= tower_slot_count; ++n) {
        const std::string t = "tower" + std::to_string(n);
        expect_named(g, t + "x", n * 100 + 1);
        expect_named(g, t + "y", n * 100 + 2);
        expect_named(g, t + "used", n * 100 + 3);
    }
    EXPECT_THROW(g.barricade_slot(0), std::out_of_range);
    EXPECT_THROW(g.barricade_slot(barricade_slot_count + 1), std::out_of_range);
    EXPECT_THROW(g.tower_slot(tower_slot_count + 1), std::out_of_range);
}

TEST(NumberedGlobals, PetAndTowerKindsNameTheirOwnGlobals) {
    GameState g;
    for (int k = 1; k <= pet_kind_count; ++k) {
        PetKind p = g.pet_kind(k);
        p.have = k * 10 + 1;
        p.level = k * 10 + 2;
        p.exp = k * 10 + 3;
        p.name = "pet " + std::to_string(k);
        // Tower kinds share the prefixes tower1, tower2 with the tower slots and differ by suffix:
        // have and level here, x, y and used there.
        TowerKind t = g.tower_kind(k);
        t.have = k * 100 + 1;
        t.level = k * 100 + 2;
    }
    for (int k = 1; k <= pet_kind_count; ++k) {
        const std::string p = "pet" + std::to_string(k), t = "tower" + std::to_string(k);
        expect_named(g, p + "have", k * 10 + 1);
        expect_named(g, p + "level", k * 10 + 2);
        expect_named(g, p + "exp", k * 10 + 3);
        Value name;
        ASSERT_TRUE(g.get(p + "name", name));
        EXPECT_EQ(name.str, "pet " + std::to_string(k));
        expect_named(g, t + "have", k * 100 + 1);
        expect_named(g, t + "level", k * 100 + 2);
    }
    // The literal 3 throws as long as there are at most two pet kinds; adding a third means
    // changing this line.
    EXPECT_THROW(g.pet_kind(3), std::out_of_range);
    EXPECT_THROW(g.tower_kind(0), std::out_of_range);
}

}  // namespace
