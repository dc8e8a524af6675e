// The gunsmith's five weapons and the armoury's five armours, one row each: what the shops and the camp show,
// and what the weapon fires or the armour adds. Rows are counted as equipedweapon and equipedarmor count.
#pragma once

#include <array>

#include "game/gamestate.hpp"
#include "platform/type_ref.hpp"

namespace cinder {

inline constexpr int weapon_count = 5;
inline constexpr int armor_count = 5;
inline constexpr int weapon_facings = 4;  // bullets fly at facings 0, 90, 180, 270

// What a shop sells for one row. Item 0 of a shop has no gate, price or flag and is always owned.
struct ShopItem {
    const char* shop_name;     // the shop's row title
    const char* camp_name;     // the camp's equipment slot
    const char* icon;          // nullptr: none (no armour)
    double level_gate;         // sold while `level` is above this
    double price;              // gold
    double GameState::*owned;  // weapNown / armorNown; nullptr for item 0
    const char* requirement_line;
};

struct Weapon {
    ShopItem shop;
    const char* figures_line;
    const char* accuracy_line;
    // Firing.
    double magazine;      // also the reload size
    int bullets;          // per shot, for one cartridge
    double attack_speed;  // frames per step of the attack animation
    // Its bullets; speeds in pixels a step.
    std::array<TypeRef, weapon_facings> bullet;  // by facing 0, 90, 180, 270
    const char* bullet_sprite;                   // one for the four facings, turned by code
    double spread;                               // uniform in [-spread, spread) about the facing's angle
    double speed_low, speed_high;                // at creation, uniform in [low, high) when they differ
    double running_speed;                        // at every step while the game runs
    int dust, sparks;                            // muzzle dust motes and sparks of one bullet
    double aim_scatter;  // an aimed bullet flies at the target moved by [-this, this) per axis
};

struct Armor {
    ShopItem shop;
    const char* effect_line;
    double armor;  // the player's armour points
};

const std::array<Weapon, weapon_count>& weapons();
const std::array<Armor, armor_count>& armors();

// The row of an equipped index; one outside 0 to 4 (a damaged save) reads as row 0.
const Weapon& weapon_of(double equipped);
const Armor& armor_of(double equipped);

// True for item 0 and for an item whose flag is above 0.
bool is_owned(const ShopItem& item, const GameState& g);

}  // namespace cinder
