// The game's globals: the name table against the saved keys and every field, the new-game reset, and the
// index guard the screens use; the numbered globals by slot and kind, each view reaching the global of its
// own number.
#include "game/gamestate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "profile_keys.hpp"

namespace cinder {
namespace {

using namespace profile_test;

// Every global by name and by field, saved or not.
struct Field {
    const char* key;
    // One of the two member pointers is set and the other stays null. The tests branch on num, so
    // a string field must leave it null.
    double GameState::*num = nullptr;
    std::string GameState::*str = nullptr;
};
// clang-format off
#define N(f) Field{#f, &GameState::f, nullptr}
// The #f makes the key from the member's own name, so the two cannot drift apart and a misspelt
// field does not compile.
#define S(f) Field{#f, nullptr, &GameState::f}
// The order here is free, as the names are sorted before they are compared. A global added to the
// game's table must be added here too, or that comparison fails.
const Field fields[] = {
    S(name), N(level), N(expe), N(maxexpe), N(penize),
    N(weap1own), N(weap2own), N(weap3own), N(weap4own), N(armor1own), N(armor2own), N(armor3own), N(armor4own),
    N(equipedweapon), N(equipedarmor), N(chosenmap), N(pet), N(pet1have), N(pet2have), N(pet1level), N(pet2level),
    N(pet1exp), N(pet2exp), S(pet1name), S(pet2name), N(tower), N(tower1have), N(tower2have), N(tower1level),
    N(tower2level), N(dung1c), N(dung2c), N(dung3c), N(dung4c),
    N(fogq), N(effectsq), N(shadowsq), N(sounds), N(joyoption), N(autoaiming), N(drawpetname),
    N(totalkills), N(totalstarts), N(totaldeaths), N(totalgiveups), N(landminekills), N(barricades),
    N(barricadesdestroyed), N(wavessurvived), N(h), N(m), N(s), N(sekunda),
    N(lasttotalkills), N(lastgoldacquired), N(lastpauses), N(lastsprints), N(lastlandminekills), N(lastbarricades),
    N(lastbarricadesdestroyed), N(lastwavessurvived), N(lasth), N(lastm), N(lasts), N(lastsekunda),
    N(tower1x), N(tower1y), N(tower2x), N(tower2y), N(tower3x), N(tower3y), N(tower4x), N(tower4y),
    N(tower1used), N(tower2used), N(tower3used), N(tower4used),
    N(barricade1x), N(barricade1y), N(barricade2x), N(barricade2y), N(barricade3x), N(barricade3y),
    N(barricade4x), N(barricade4y), N(barricade5x), N(barricade5y), N(barricade6x), N(barricade6y),
    N(barricade7x), N(barricade7y), N(barricade8x), N(barricade8y),
    N(barricade1used), N(barricade2used), N(barricade3used), N(barricade4used),
    N(barricade5used), N(barricade6used), N(barricade7used), N(barricade8used),
    N(barricade1smer), N(barricade2smer), N(barricade3smer), N(barricade4smer),
    N(barricade5smer), N(barricade6smer), N(barricade7smer), N(barricade8smer),
    N(vlna), N(vlnaenemies), N(enemiesspawned), N(dialog), N(heawen), N(dir), N(acting), N(vybirej),
    S(AppId), S(ZoneId), S(QuonZoneId), N(coins), N(typstromu), N(posible),
    N(aimvisible), N(pet3have), N(pet3exp), N(pet3level),
};
#undef N
#undef S
// clang-format on

bool saved_key(const std::string& key) {
    // The list shared by the profile tests is the reference, so the saved flag in the game's own
    // table is checked against something other than itself.
    const auto& keys = saved_profile_keys();
    return std::any_of(keys.begin(), keys.end(), [&](const SavedKey& k) { return k.key == key; });
}

// An unknown key fails the test but does not stop it: the caller goes on with a default Value.
Value value_of(const GameState& g, const std::string& key) {
    Value v;
    EXPECT_TRUE(g.get(key, v)) << key;
    return v;
}

// The saved keys are compared position by position, then the whole table by name, and last each
// field is written and read through its name.
TEST(GameState, NameTableCoversTheSavedKeysOnceEachAndReachesEveryField) {
    // The saved keys: the file's 100, in its order, with their types and missing-key values.
    const std::vector<SavedKey>& want = saved_profile_keys();
    ASSERT_EQ(want.size(), 100u);
    // Both sizes must agree before the loop, which uses one index for the two lists.
    ASSERT_EQ(saved_keys().size(), want.size());
    int strings = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const GlobalEntry& e = saved_keys()[i];
        SCOPED_TRACE(want[i].key);
        EXPECT_EQ(e.key, want[i].key) << "position " << i + 1;
        EXPECT_TRUE(e.saved);
        EXPECT_EQ(e.is_string(), want[i].missing.is_string);
        // Comparing as text lets one line serve numbers and strings; the check of the kind just
        // above keeps a number from passing for a string of the same characters.
        EXPECT_EQ(e.is_string() ? Value(e.read_default_str).text() : Value(e.read_default).text(),
                  want[i].missing.text());
        strings += e.is_string();
    }
    // Six string fields stand in the table above; three of them are saved.
    EXPECT_EQ(strings, 3);

    // Every global, saved or not, is named once and reaches its own field.
    std::vector<std::string> all;
    for (const Field& f : fields) all.push_back(f.key);
    std::vector<std::string> table;
    for (const GlobalEntry& e : global_table()) table.push_back(e.key);
    // Sorting keeps duplicates, so a name listed twice on one side breaks the equality just as a
    // missing one does.
    std::sort(all.begin(), all.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(table, all);
    for (const GlobalEntry& e : global_table()) EXPECT_EQ(e.saved, saved_key(e.key)) << e.key;
    GameState g;
    int n = 0;
    for (const Field& f : fields) {
        ++n;
        // Each field gets a value of its own, such as "s1" for name and 2.25 for level. All are
        // written before any is read, so two names that reach one field show up when the later
        // write spoils the earlier value. The quarter is exact in a double and would be lost in an
        // integer.
        EXPECT_TRUE(f.num ? g.set(f.key, Value(n + 0.25)) : g.set(f.key, Value("s" + std::to_string(n))))
            << f.key;
    }
    // The values are worked out again from the position, so this pass must walk the fields in the
    // same order as the first.
    n = 0;
    for (const Field& f : fields) {
        ++n;
        if (f.num) {
            // Reading through the member and then by name checks set and get separately; if both
            // went to the same wrong field, they would still agree with each other.
            EXPECT_EQ(g.*(f.num), n + 0.25) << f.key;
            EXPECT_EQ(value_of(g, f.key).num, n + 0.25) << f.key;
        } else {
            EXPECT_EQ(g.*(f.str), "s" + std::to_string(n)) << f.key;
            EXPECT_EQ(value_of(g, f.key).str, "s" + std::to_string(n)) << f.key;
        }
    }

    EXPECT_EQ(value_of(GameState{}, "heawen").num, 0);

    // The scenario runner's text form, and unknown names.
    EXPECT_TRUE(g.set("vlna", Value("7")));
    EXPECT_EQ(g.vlna, 7);
    // Text is accepted for a numeric global when it reads as a number; otherwise set reports
    // failure.
    EXPECT_FALSE(g.set("vlna", Value("seven")));
    EXPECT_TRUE(g.set("pet1name", Value("Rex")));
    EXPECT_EQ(value_of(g, "pet1name").str, "Rex");
    EXPECT_FALSE(g.set("nosuchglobal", Value(1)));
    Value v;
    EXPECT_FALSE(g.get("nosuchglobal", v));
}

TEST(GameState, NewGameResetLeavesTheNameAndTheUnsavedStateItDoesNotCover) {
    GameState g;
    scramble(g);
    // These values differ from the ones a new game starts with, so a field the reset skips cannot
    // pass unnoticed.
    g.dialog = 550;
    g.heawen = 1;
    g.vlna = 9;
    g.vlnaenemies = 40;
    g.enemiesspawned = 12;
    g.lasttotalkills = 33;
    g.typstromu = 2;
    reset_new_game(g);
    // A freshly built state is the reference, which ties the reset to the defaults: changing one
    // without the other fails here.
    GameState fresh;
    for (const SavedKey& k : saved_profile_keys()) {
        if (k.key == "name") continue;
        EXPECT_EQ(value_of(g, k.key).text(), value_of(fresh, k.key).text()) << k.key;
    }
    // Still the name that scramble gave, as the reset keeps it.
    EXPECT_EQ(g.name, "Zq1");
    EXPECT_EQ(g.dialog, 0);
    EXPECT_EQ(g.heawen, 0);
    // The wave counters do not all restart at zero: a new game begins at vlna 1 with vlnaenemies
    // 3.
    EXPECT_EQ(g.vlna, 1);
    EXPECT_EQ(g.vlnaenemies, 3);
    EXPECT_EQ(g.enemiesspawned, 0);
    EXPECT_EQ(g.lasttotalkills, 33);  // round statistics are zeroed by the camp, not here
    EXPECT_EQ(g.typstromu, 2);
}

// An index out of range falls back to 0, not to the nearest end: 5 and 7 in a size of 5 both give
// 0. Fractions are cut, so 2.5 gives 2. NaN, the infinities and 1e308 do not fit an int, and
// converting them would be undefined, so the range has to be tested on the double first.
TEST(GameState, ClampIndex) {
    struct Case {
        double v;
        int size, want;
    } cases[] = {{0, 5, 0}, {4, 5, 4},   {2.5, 5, 2},      {5, 5, 0},      {-1, 5, 0},
                 {7, 5, 0}, {NAN, 5, 0}, {INFINITY, 5, 0}, {-1e308, 5, 0}, {1e308, 5, 0}};
    for (const Case& c : cases) EXPECT_EQ(clamp_index(c.v, c.size), c.want) << c.v;
}

// Writes a distinct value through a view and reads it back by the global's name.
void expect_named(const GameState& g, const std::string& key, double want) {
    // A failed ASSERT leaves just this helper, and the calling test goes on with its next key.
    // Only num is compared, so this serves numeric globals.
    Value v;
    ASSERT_TRUE(g.get(key, v)) << key;
    EXPECT_EQ(v.num, want) << key;
}

TEST(NumberedGlobals, BarricadeAndTowerSlotsNameTheirOwnGlobals) {
    GameState g;
    for (int n = 1; n <= barricade_slot_count; ++n) {
        // The slot is a local object, yet writing to its members changes g itself; nothing is
        // copied back afterwards.
        BarricadeSlot s = g.barricade_slot(n);
        // The slot's number and the member's place make up the value: barricade 3 gets 31, 32, 33
        // and 34. Towers count in hundreds, so tower 1 starts at 101, above barricade 8's last
        // value of 84.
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
    // Reading starts after every slot is written, so a slot that reaches its neighbour's global is
    // caught by the overwritten value.
    for (int n = 1; n <= barricade_slot_count; ++n) {
        const std::string b = "barricade" + std::to_string(n);
        expect_named(g, b + "x", n * 10 + 1);
        expect_named(g, b + "y", n * 10 + 2);
        expect_named(g, b + "used", n * 10 + 3);
        expect_named(g, b + "smer", n * 10 + 4);
        // The const view is a separate path to the same globals and must follow the same
        // numbering.
        EXPECT_EQ(static_cast<const GameState&>(g).barricade_slot(n).smer, n * 10 + 4);
    }
    for (int n = 1; n <= tower_slot_count; ++n) {
        const std::string t = "tower" + std::to_string(n);
        expect_named(g, t + "x", n * 100 + 1);
        expect_named(g, t + "y", n * 100 + 2);
        expect_named(g, t + "used", n * 100 + 3);
    }
    // Slots are numbered from 1, so 0 is as wrong as one past the last, and both throw instead of
    // reaching another global.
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
        // Tower kinds are not tower slots, though their globals share a prefix: tower1have and
        // tower1level belong to kind 1, tower1x and tower1used to slot 1. Kinds have no exp,
        // unlike pets.
        TowerKind t = g.tower_kind(k);
        t.have = k * 100 + 1;
        t.level = k * 100 + 2;
    }
    for (int k = 1; k <= pet_kind_count; ++k) {
        const std::string p = "pet" + std::to_string(k), t = "tower" + std::to_string(k);
        expect_named(g, p + "have", k * 10 + 1);
        expect_named(g, p + "level", k * 10 + 2);
        expect_named(g, p + "exp", k * 10 + 3);
        // The name is a string, so it is read here directly; expect_named compares numbers.
        Value name;
        ASSERT_TRUE(g.get(p + "name", name));
        EXPECT_EQ(name.str, "pet " + std::to_string(k));
        expect_named(g, t + "have", k * 100 + 1);
        expect_named(g, t + "level", k * 100 + 2);
    }
    // The globals pet3have, pet3exp and pet3level exist, but there is no pet3name to complete a
    // third kind, and the view refuses 3.
    EXPECT_THROW(g.pet_kind(3), std::out_of_range);
    EXPECT_THROW(g.tower_kind(0), std::out_of_range);
}

}  // namespace
}  // namespace cinder
