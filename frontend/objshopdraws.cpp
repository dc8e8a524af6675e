// The gunsmith's screen (objweaponrydraws) and the armoury's (Objarmorydraws): one row per item, with its
// icon, name, requirement and figures, "owned" or its price, and the gold at the bottom right.
#include <string>
#include <vector>

#include "frontend/shop.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/menupanel.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double icon_x = 90, icon_size = 100;
constexpr double empty_icon_frame = 0, icon_cover_frame = 1;  // emptybag's frames
constexpr double name_x = 200, name_dy = -32;                 // the name, above the row's centre
constexpr double line_dy = -4, line_pitch = 22;               // the caption lines under it
constexpr double owned_right = 844;                           // "owned", right-aligned
constexpr double price_right = 790, coin_x = 796;             // a price, right-aligned, its coin after it
constexpr double coin_h = 36;
constexpr double purse_bar_x = 1050, purse_bar_y = 706;  // the gold total's name bar, by its origin
constexpr double purse_right = 1180, purse_coin_x = 1188, purse_y = 678;
constexpr const char* owned_text = "owned";
}  // namespace

class ShopScreen : public Instance {
public:
    void create() override { sound_play("so_shopopen"); }

    void draw() override {
        const GameState& g = gs();
        draw_menu_panel();
        draw_menu_row_bands(shop_item_count);
        for (int k = 0; k < shop_item_count; ++k) draw_row(g, k);
        draw_sprite("sprnamebar", 0, purse_bar_x, purse_bar_y);
        draw_menu_text(purse_right, purse_y, format_real(g.penize), Font::fontsmall, gold_colour,
                       HAlign::right);
        draw_sprite("gold", 0, purse_coin_x, purse_y - coin_h / 2);
    }

protected:
    virtual Shop shop() const = 0;

private:
    void draw_row(const GameState& g, int k) const {
        const ShopItem& item = shop_item(shop(), k);
        const double centre = menu_row_centre(k);
        const double icon_y = centre - icon_size / 2;
        if (item.icon) {
            draw_sprite_stretched(item.icon, 0, icon_x, icon_y, icon_size, icon_size);
            draw_sprite_stretched("emptybag", icon_cover_frame, icon_x, icon_y, icon_size, icon_size);
        } else {
            draw_sprite_stretched("emptybag", empty_icon_frame, icon_x, icon_y, icon_size, icon_size);
        }
        draw_menu_text(name_x, centre + name_dy, item.shop_name, Font::fontbutton, white, HAlign::left,
                       shop_text_width);
        double line_y = centre + line_dy;
        for (const char* line : shop_lines(shop(), k)) {
            draw_menu_text(name_x, line_y, line, Font::fontname, white, HAlign::left, shop_text_width);
            line_y += line_pitch;
        }
        if (is_owned(item, g)) {
            draw_menu_text(owned_right, centre, owned_text, Font::fontsmall, white, HAlign::right);
        } else {
            draw_menu_text(price_right, centre, format_real(item.price), Font::fontsmall, gold_colour,
                           HAlign::right);
            draw_sprite("gold", 0, coin_x, centre - coin_h / 2);
        }
    }
};

class objweaponrydraws : public ShopScreen {
    Shop shop() const override { return Shop::gunsmith; }
};

class Objarmorydraws : public ShopScreen {
    Shop shop() const override { return Shop::armoury; }
};

namespace {
// The panel, its bands, the purse and each item's icon.
template <class T>
void shop_screen(TypeBuilder<T>& t, Shop shop) {
    t.depth(menu_screen_depth).preloads("bigborder", "blackbox", "sprnamebar", "gold", "emptybag");
    for (int k = 0; k < shop_item_count; ++k)
        if (const char* icon = shop_item(shop, k).icon) t.preloads(icon);
}
const Registrar<objweaponrydraws> r_weaponry("objweaponrydraws", [](TypeBuilder<objweaponrydraws>& t) {
    shop_screen(t, Shop::gunsmith);
});
const Registrar<Objarmorydraws> r_armory("Objarmorydraws", [](TypeBuilder<Objarmorydraws>& t) {
    shop_screen(t, Shop::armoury);
});
}  // namespace

}  // namespace cinder
