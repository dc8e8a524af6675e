/*
 * Picks the weapon or armour table by shop, so one set of rules serves both shops' buttons. The
 * label and the release read the same ownership test and equipped index, which live in the game
 * globals.
 */
#include "frontend/shop.hpp"

#include "game/sound.hpp"

namespace cinder {

namespace {
constexpr const char* label_equipped = "equiped";
constexpr const char* label_equip = "equip";
constexpr const char* label_buy = "buy";
constexpr double owned_flag = 1;
}  // namespace

const ShopItem& shop_item(Shop shop, int k) {
    return shop == Shop::gunsmith ? weapons().at(k).shop : armors().at(k).shop;
}

double GameState::*shop_equipped(Shop shop) {
    return shop == Shop::gunsmith ? &GameState::equipedweapon : &GameState::equipedarmor;
}

std::string shop_button_label(Shop shop, int k, const GameState& g) {
    // The index is a double: a value such as 1.5 matches no button.
    const bool equipped = g.*shop_equipped(shop) == k;
    if (is_owned(shop_item(shop, k), g)) return equipped ? label_equipped : label_equip;
    return equipped ? "" : label_buy;
}

void shop_release(Shop shop, int k) {
    GameState& g = gs();
    // The level must exceed the gate: a gate of 3 refuses level 3.
    const ShopItem& item = shop_item(shop, k);
    // At least the price: a purse of 189.5 from an edited save does not buy a 190 item.
    if (!is_owned(item, g) && g.level > item.level_gate && g.penize >= item.price) {
        g.*item.owned = owned_flag;
        g.penize -= item.price;
        sound_play("so_receivegold");
    }
    sound_play("so_buttonhit2");
    // Asked again after the purchase, so one release both buys and equips.
    if (is_owned(item, g)) g.*shop_equipped(shop) = k;
}

std::vector<const char*> shop_lines(Shop shop, int k) {
    if (shop == Shop::gunsmith) {
        const Weapon& w = weapons().at(k);
        return {w.shop.requirement_line, w.figures_line, w.accuracy_line};
    }
    const Armor& a = armors().at(k);
    return {a.shop.requirement_line, a.effect_line};
}

}  // namespace cinder
