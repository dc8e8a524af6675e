// The item buttons of the gunsmith (objrifle0button to objrifle4button) and the armoury (objarmor0button to
// objarmor4button): button k buys and equips item k, one row under the other.
#include "frontend/shop.hpp"
#include "game/menubutton.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double button_x = 1000;
constexpr double first_row_y = 100, row_pitch = 110;
}  // namespace

// Shop and item are template arguments, so each button is a distinct type that can be registered
// under its own name and needs no fields for them.
template <Shop S, int K>
class ShopItemButton : public MenuButton {
public:
    ShopItemButton() {
        press_sound = PressSound::every_press;
        // K sets the row as well as the item, so the two move together: item 0 sits at y 100, item
        // 3 at 100 + 110 * 3 = 430.
        home = Vec2{button_x, first_row_y + row_pitch * K};
    }

protected:
    void on_release() override { shop_release(S, K); }

public:
    // Worked out from the game state at each call, so the button holds no copy of the label that
    // could go stale after a purchase.
    std::string shown_label() const override { return shop_button_label(S, K, gs()); }
};

class objrifle0button : public ShopItemButton<Shop::gunsmith, 0> {};
class objrifle1button : public ShopItemButton<Shop::gunsmith, 1> {};
class objrifle2button : public ShopItemButton<Shop::gunsmith, 2> {};
class objrifle3button : public ShopItemButton<Shop::gunsmith, 3> {};
class objrifle4button : public ShopItemButton<Shop::gunsmith, 4> {};
class objarmor0button : public ShopItemButton<Shop::armoury, 0> {};
class objarmor1button : public ShopItemButton<Shop::armoury, 1> {};
class objarmor2button : public ShopItemButton<Shop::armoury, 2> {};
class objarmor3button : public ShopItemButton<Shop::armoury, 3> {};
class objarmor4button : public ShopItemButton<Shop::armoury, 4> {};

namespace {
// One setup for all ten buttons; a template because each type has its own TypeBuilder.
template <class T>
void button(TypeBuilder<T>& t) {
    t.sprite("sprmenubutton");
}
// The class, the name and the setup function must agree on each line. The compiler checks the
// setup against the class but not the name, so a wrong name would still build and tie it to
// another item's button.
const Registrar<objrifle0button> r_rifle0("objrifle0button", button<objrifle0button>);
const Registrar<objrifle1button> r_rifle1("objrifle1button", button<objrifle1button>);
const Registrar<objrifle2button> r_rifle2("objrifle2button", button<objrifle2button>);
const Registrar<objrifle3button> r_rifle3("objrifle3button", button<objrifle3button>);
const Registrar<objrifle4button> r_rifle4("objrifle4button", button<objrifle4button>);
const Registrar<objarmor0button> r_armor0("objarmor0button", button<objarmor0button>);
const Registrar<objarmor1button> r_armor1("objarmor1button", button<objarmor1button>);
const Registrar<objarmor2button> r_armor2("objarmor2button", button<objarmor2button>);
const Registrar<objarmor3button> r_armor3("objarmor3button", button<objarmor3button>);
const Registrar<objarmor4button> r_armor4("objarmor4button", button<objarmor4button>);
}  // namespace

}  // namespace cinder
