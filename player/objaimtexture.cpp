#include "player/objaimtexture.hpp"

#include "game/gamestate.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "player/objzamireni.hpp"

namespace cinder {

namespace {
constexpr double cone_lift = 1;  // the cone stands one pixel above the player's position

const TypeRef zombie_type("objzombie");

std::string& target_type_name() {
    static std::string name = zombie_type.name();
    return name;
}
}  // namespace

const std::string& autoaim_target_type() { return target_type_name(); }
void set_autoaim_target_type(std::string name) { target_type_name() = std::move(name); }

void objaimtexture::step() {
    const GameState& g = gs();
    if (g.autoaiming == 1 && g.heawen == 0) {
        // Tested where the cone stood and how it was turned in the previous step.
        const TypeInfo* target = types().find(autoaim_target_type());
        if (target && world().place_meeting(*this, x, y, target->id)) {
            // The nearest target is taken even when it is not the one inside the cone.
            if (count<objzamireni>() == 0)
                if (const Instance* z = world().nearest(target->id, x, y))
                    instance_create<objzamireni>(z->x, z->y - zamireni_lift);
        } else {
            each<objzamireni>([](objzamireni& z) { z.pouzito = 1; });
        }
    }
    if (const objplayer* p = first<objplayer>()) {
        x = p->x;
        y = p->y - cone_lift;
        image_angle = player_facing(p->direction);
    } else {
        image_angle = 0;
    }
}

namespace {
const Registrar<objaimtexture> registered("objaimtexture", [](TypeBuilder<objaimtexture>& t) {
    t.sprite("spraimcone").visible(false).preloads("objzamireni");
});
}  // namespace

}  // namespace cinder
