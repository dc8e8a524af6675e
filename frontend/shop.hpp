// The one rule of the gunsmith and the armoury: what each item button says, and what a release on it does.
#pragma once

#include <string>
#include <vector>

#include "game/equipment.hpp"
#include "game/gamestate.hpp"

namespace cinder {

enum class Shop { gunsmith, armoury };

inline constexpr int shop_item_count = 5;  // item k is sold by button k
// A row's name and caption lines run from x 200 and keep clear of its price (right-aligned at 790).
inline constexpr double shop_text_width = 480;

const ShopItem& shop_item(Shop shop, int k);
// The caption lines under item k's name: the requirement, then the figures (and accuracy) or the effect.
std::vector<const char*> shop_lines(Shop shop, int k);
// The shop's equipped index: equipedweapon or equipedarmor.
double GameState::*shop_equipped(Shop shop);

// The label of button k: "equiped", "equip", "buy", or empty for an equipped item not owned (a damaged save).
std::string shop_button_label(Shop shop, int k, const GameState& g);

// A release on button k: buys the item when the level and the gold allow (so_receivegold), clicks
// (so_buttonhit2) whether or not it bought, then equips the item if it is owned.
void shop_release(Shop shop, int k);

}  // namespace cinder
