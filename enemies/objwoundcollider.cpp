#include "enemies/objwoundcollider.hpp"

#include "enemies/enemykit.hpp"
#include "enemies/objzombie.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double snap_gap = 150;  // a zombie nearer than this takes the blow
}  // namespace

void play_metal_sound() {
    if (die(4))
        sound_play("so_metalheavyslice");
    else if (die(3))
        sound_play("so_metallightchop");
    else if (die(2))
        sound_play("so_metalheavybash");
    else
        sound_play("so_metalheavychop");
}

void objwoundcollider::create() {
    const objzombie* z = nearest<objzombie>(x, y);
    if (!z || gap_to<objzombie>(*this) >= snap_gap) {
        destroy_self();
        return;
    }
    x = z->x;
    y = z->y;
    play_metal_sound();
}

// The zombie it lands on takes it in the collision phase; a blow left over would lie in wait as an invisible
// trap.
void objwoundcollider::end_step() { destroy_self(); }

namespace {
const Registrar<objwoundcollider> registered("objwoundcollider", [](TypeBuilder<objwoundcollider>& t) {
    t.sprite("sprwoundcollider").visible(false);
});
}  // namespace

}  // namespace cinder
