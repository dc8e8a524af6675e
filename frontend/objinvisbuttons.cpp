// The camp's two hidden hot-spots over the equipment slots: they light up while the pointer is on them and
// open the gunsmith or the armoury on release.
#include <string>
#include <vector>

#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

class InvisShopButton : public Instance {
public:
    void create() override { image_alpha = 0; }
    void pointer_leave() override { image_alpha = 0; }
    void pointer_enter() override {
        sound_play("so_buttonhit1");
        image_alpha = 1;
    }
    void pointer_pressed_on() override {
        image_alpha = 1;
        sound_play("so_buttonhit1");
    }
    // No release dims it: it stays lit until the pointer leaves it (kept as designed).
    void pointer_released_on() override { room_goto(shop_room()); }
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back(shop_room()); }

protected:
    virtual std::string shop_room() const = 0;
};

class objinvisgunsmithbutton : public InvisShopButton {
    std::string shop_room() const override { return "weaponry"; }
};

class objinvisarmorbutton : public InvisShopButton {
    std::string shop_room() const override { return "armory"; }
};

namespace {
const Registrar<objinvisgunsmithbutton> r_gunsmith("objinvisgunsmithbutton",
                                                   [](TypeBuilder<objinvisgunsmithbutton>& t) {
                                                       t.sprite("equiphotspot");
                                                   });
const Registrar<objinvisarmorbutton> r_armor("objinvisarmorbutton", [](TypeBuilder<objinvisarmorbutton>& t) {
    t.sprite("equiphotspot");
});
}  // namespace

}  // namespace cinder
