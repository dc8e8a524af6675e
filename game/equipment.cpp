/*
 * Keeps the weapon and armour tables, looks up their rows by equipped number, and tells whether a
 * game state owns an item. A row's position is the number stored in equipedweapon or equipedarmor,
 * so reordering rows would change what an existing save has equipped. Ownership is not kept in the
 * rows: a row for sale points at a GameState flag, and is_owned reads that flag from the state
 * passed in.
 */
#include "game/equipment.hpp"

namespace cinder {

// clang-format off
const std::array<Weapon, weapon_count>& weapons() {
    // Built on first use: the bullet types register themselves from this table at start-up.
    static const std::array<Weapon, weapon_count> table = {{
        {{"inherited rifle", "inherited rifle", "sprT1weap", 0, 0, nullptr, "No requirements"},
         "Damage: 25  Speed: 50", "Accuracy: Very High",
         10, 1, 0.5,
         {TypeRef("objplayerkulka0"), TypeRef("objplayerkulka90"), TypeRef("objplayerkulka180"), TypeRef("objplayerkulka270")},
         "sprplayerkulka", 1, 30, 30, 30, 5, 10, 0},
        {{"rusty rifle", "rusty rifle", "sprT2weap", 4, 190, &GameState::weap1own, "Required level 5"},
         "Damage: 50 Speed: 56", "Accuracy: Medium",
         5, 1, 0.56,
         {TypeRef("objrustykulka0"), TypeRef("objrustykulka90"), TypeRef("objrustykulka180"), TypeRef("objrustykulka270")},
         "sprrustykulka", 4, 35, 35, 35, 5, 10, 0},
        {{"brutal rifle", "brutal rifle", "sprT3weap", 15, 1650, &GameState::weap2own, "Required level 16"},
         "Damage: 85 Speed: 60", "Accuracy: Medium",
         20, 1, 0.6,
         {TypeRef("objbrutalkulka0"), TypeRef("objbrutalkulka90"), TypeRef("objbrutalkulka180"), TypeRef("objbrutalkulka270")},
         "sprbrutalkulka", 4, 40, 40, 40, 5, 10, 0},
        {{"the judge", "The Judge", "sprT4weap", 23, 4750, &GameState::weap3own, "Required level 24"},
         "Damage: 250x2 (500) Speed: 61", "Accuracy: High",
         6, 2, 0.61,
         {TypeRef("objjudgekulka0"), TypeRef("objjudgekulka90"), TypeRef("objjudgekulka180"), TypeRef("objjudgekulka270")},
         "sprjudgekulka", 2, 35, 40, 40, 3, 6, 0},
        {{"carnager", "carnager", "sprT5weap", 34, 8240, &GameState::weap4own, "Required level 35"},
         "Damage: 30x10 (300) Speed: 63", "Accuracy: Low",
         2, 10, 0.63,
         {TypeRef("objcarnagekulka0"), TypeRef("objcarnagekulka90"), TypeRef("objcarnagekulka180"), TypeRef("objcarnagekulka270")},
         "sprcarnagekulka", 25, 25, 25, 25, 1, 2, 20},
    }};
    // The static lasts until the program ends, so callers may keep references to its rows.
    return table;
}

// The texts repeat the numbers and must be changed with them. The gate is exclusive, so it sits
// one below the level shown: mail armor has gate 29 and says level 30, the first level above 29.
const std::array<Armor, armor_count>& armors() {
    static const std::array<Armor, armor_count> table = {{
        {{"no armor", "No armor", nullptr, 0, 0, nullptr, "No requirements"}, "No improvements", 0},
        {{"cloth armor", "Cloth armor", "sprclotharmor", 2, 150, &GameState::armor1own, "Required level 3"},
         "Adds 25 armor", 25},
        {{"leather armor", "leather armor", "sprleatherarmor", 11, 540, &GameState::armor2own, "Required level 12"},
         "Adds 50 armor", 50},
        {{"mail armor", "mail armor", "sprmailarmor", 29, 3990, &GameState::armor3own, "Required level 30"},
         "Adds 75 armor", 75},
        {{"plate armor", "plate armor", "sprplatearmor", 39, 10490, &GameState::armor4own, "Required level 40"},
         "Adds 100 armor", 100},
    }};
    return table;
}
// clang-format on

const Weapon& weapon_of(double equipped) { return weapons()[clamp_index(equipped, weapon_count)]; }
// An equipped value of 3 gives mail armor; 7 is out of range and gives row 0, which adds 0 armour.
const Armor& armor_of(double equipped) { return armors()[clamp_index(equipped, armor_count)]; }

// The null test must come first, since item 0 has no flag to read through. A flag counts as owned
// at any value above 0, not just at 1.
bool is_owned(const ShopItem& item, const GameState& g) { return !item.owned || g.*item.owned > 0; }

}  // namespace cinder
