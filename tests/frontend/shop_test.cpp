// The gunsmith and the armoury: the level gate and the price of each item, buying, equipping, the order of a
// release, the press sound, the labels and the texts of the rows.
#include "frontend/shop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/equipment.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"

namespace cinder {
namespace {

using Sounds = std::vector<std::string>;

struct ShopRoom {
    Shop shop;
    const char* room;
    const char* button_prefix;
};
constexpr ShopRoom gunsmith{Shop::gunsmith, "weaponry", "objrifle"};
constexpr ShopRoom armoury{Shop::armoury, "armory", "objarmor"};

double button_y(int k) { return 100 + 110 * k; }

double& owned_flag(Shop shop, int k) { return gs().*shop_item(shop, k).owned; }
double& equipped(Shop shop) { return gs().*shop_equipped(shop); }

// Opens the shop with the pointer already resting on button k, so a press and release sound only themselves.
void open_at(Harness& h, const ShopRoom& s, int k) {
    h.room(s.room);
    h.pointer_move(1000, button_y(k));
    h.step(1);
    h.sounds();
}

// The sounds played since the last call, but the music that "Back" keeps going.
Sounds clicks(Harness& h) {
    Sounds out;
    for (std::string& s : h.sounds())
        if (s != "so_human1") out.push_back(std::move(s));
    return out;
}

void press_and_release(Harness& h, int k) {
    h.pointer_press(1000, button_y(k));
    h.pointer_release(1000, button_y(k));
    h.step(2);  // the press acts in the first step, the release in the second
}

}  // namespace

TEST(Shops, EachItemSellsAboveItsLevelGateForAtLeastItsPrice) {
    struct Case {
        const ShopRoom& shop;
        int k;
        double gate, price;  // sold while level is above the gate
    };
    const Case cases[] = {
        {gunsmith, 1, 4, 190}, {gunsmith, 2, 15, 1650}, {gunsmith, 3, 23, 4750}, {gunsmith, 4, 34, 8240},
        {armoury, 1, 2, 150},  {armoury, 2, 11, 540},   {armoury, 3, 29, 3990},  {armoury, 4, 39, 10490},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        struct Try {
            double level, gold;
            bool buys;
        };
        const Try tries[] = {
            {c.gate, 100000, false},  // at the gate: not above it
            {c.gate + 1, c.price - 1, false},
            {c.gate + 1, c.price - 0.5, false},  // a fraction short buys nothing and leaves no debt
            {c.gate + 1, c.price, true},         // exactly the price
        };
        for (const Try& t : tries) {
            const std::string at = std::string(c.shop.room) + " item " + std::to_string(c.k) + " level " +
                                   std::to_string(t.level) + " gold " + std::to_string(t.gold);
            reset_new_game(gs());
            gs().level = t.level;
            gs().penize = t.gold;
            open_at(h, c.shop, c.k);
            press_and_release(h, c.k);
            if (t.buys) {
                EXPECT_EQ(owned_flag(c.shop.shop, c.k), 1) << at;
                EXPECT_EQ(gs().penize, 0) << at;
                EXPECT_EQ(equipped(c.shop.shop), c.k) << at;
                EXPECT_EQ(shop_button_label(c.shop.shop, c.k, gs()), "equiped") << at;
                // Buy, then the click whether or not it bought; the equip needs the purchase made first.
                EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_receivegold", "so_buttonhit2"})) << at;
            } else {
                EXPECT_EQ(owned_flag(c.shop.shop, c.k), 0) << at;
                EXPECT_EQ(gs().penize, t.gold) << at;
                EXPECT_EQ(equipped(c.shop.shop), 0) << at;
                EXPECT_EQ(shop_button_label(c.shop.shop, c.k, gs()), "buy") << at;
                EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_buttonhit2"})) << at;
            }
        }
    }
}

TEST(Shops, AnOwnedItemEquipsForNothingAndButtonZeroAlwaysEquipsItemZero) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const ShopRoom* s : {&gunsmith, &armoury}) {
        reset_new_game(gs());
        gs().level = 50;
        gs().penize = 20000;
        owned_flag(s->shop, 3) = 1;
        open_at(h, *s, 3);
        press_and_release(h, 3);
        EXPECT_EQ(equipped(s->shop), 3) << s->room;
        EXPECT_EQ(gs().penize, 20000) << s->room;
        EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_buttonhit2"})) << s->room;

        h.pointer_move(1000, button_y(0));
        h.step(1);
        h.sounds();
        press_and_release(h, 0);
        EXPECT_EQ(equipped(s->shop), 0) << s->room;
        EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_buttonhit2"})) << s->room;
    }
}

TEST(Shops, EveryPressClicksEvenOnALitButton) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("weaponry");
    EXPECT_EQ(clicks(h), (Sounds{"so_shopopen"}));
    h.pointer_move(1000, button_y(2));
    h.step(1);
    EXPECT_EQ(clicks(h), (Sounds{"so_buttonhit1"}));  // entering
    ASSERT_EQ(first_by_name("objrifle2button")->image_index, 1);
    h.pointer_press(1000, button_y(2));
    h.step(1);
    EXPECT_EQ(clicks(h), (Sounds{"so_buttonhit1"}));  // the press on the lit button
    h.pointer_release(0, 0);
    h.step(1);
    EXPECT_EQ(first_by_name("objrifle2button")->image_index, 0);
    gs().sounds = 0;
    h.pointer_press(1000, button_y(2));
    h.pointer_release(1000, button_y(2));
    h.step(2);  // the press acts in the first step, the release in the second
    EXPECT_TRUE(h.sounds().empty());
}

TEST(Shops, LabelsOfEveryState) {
    struct Case {
        int k;
        double flag, equipped;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, 0, "equiped"}, {0, 0, 2, "equip"}, {2, 0, 0, "buy"},
        {2, 1, 2, "equiped"}, {2, 1, 0, "equip"}, {2, 0, 2, ""},  // equipped but not owned: a damaged save
        {2, 5, 2, "equiped"},                                     // any flag above 0 owns
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Shop shop : {Shop::gunsmith, Shop::armoury}) {
        for (const Case& c : cases) {
            reset_new_game(gs());
            if (c.k > 0) owned_flag(shop, c.k) = c.flag;
            equipped(shop) = c.equipped;
            EXPECT_EQ(shop_button_label(shop, c.k, gs()), c.label)
                << c.k << " " << c.flag << " " << c.equipped;
        }
    }
}

TEST(Shops, RowsSayTheShopsOwnTexts) {
    EXPECT_STREQ(weapons()[3].shop.shop_name, "the judge");
    EXPECT_STREQ(weapons()[3].shop.camp_name, "The Judge");
    EXPECT_STREQ(armors()[0].shop.shop_name, "no armor");
    EXPECT_STREQ(armors()[0].shop.camp_name, "No armor");
    EXPECT_STREQ(weapons()[0].figures_line, "Damage: 25  Speed: 50");  // two blanks
    EXPECT_STREQ(weapons()[1].figures_line, "Damage: 50 Speed: 56");
}

TEST(Shops, APurchaseShowsAtOnceAndTheScreenDrawsEveryRow) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    reset_new_game(gs());
    gs().level = 6;
    gs().penize = 200;
    open_at(h, gunsmith, 1);
    press_and_release(h, 1);
    EXPECT_EQ(gs().penize, 10);
    EXPECT_TRUE(is_owned(shop_item(Shop::gunsmith, 1), gs()));
    const std::filesystem::path png = h.save_dir() / "gunsmith.png";
    EXPECT_TRUE(h.shot(png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace cinder
