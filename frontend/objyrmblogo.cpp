#include "frontend/objlogotext.hpp"
#include "game/colours.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

// The maker's emblem on the logo screen, drawn where the room places it.
class objyrmblogo : public Instance {
public:
    void draw() override { draw_sprite_ext("YRMBlogo", 0, x, y, 1, 1, 0, untinted, 1); }
};

namespace {
const Registrar<objyrmblogo> registered("objyrmblogo", [](TypeBuilder<objyrmblogo>& t) {
    t.sprite("YRMBlogo").depth(logo_picture_depth);
});
}  // namespace

}  // namespace cinder
