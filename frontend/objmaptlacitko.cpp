// A row of the camp's map list: passing the pointer over it is enough to choose its map.
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

class objmaptlacitko : public Instance {
public:
    double mujindex = 0;  // the map this row selects, set by the room

    void pointer_enter() override {
        gs().chosenmap = mujindex;
        sound_play("so_buttonhit1");
    }
    void pointer_pressed_on() override { gs().chosenmap = mujindex; }
    void pointer_released_on() override { gs().chosenmap = mujindex; }
};

namespace {
// Invisible: the camp's drawing shows the rows; the sprite gives the row's box.
const Registrar<objmaptlacitko> registered("objmaptlacitko", [](TypeBuilder<objmaptlacitko>& t) {
    t.sprite("maprowhotspot");
    t.visible(false);
    t.var("mujindex", &objmaptlacitko::mujindex);
});
}  // namespace

}  // namespace cinder
