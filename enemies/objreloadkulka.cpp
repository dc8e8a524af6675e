#include "enemies/objreloadkulka.hpp"

#include "defences/objpet.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double pull_gap = 200;  // within this gap of the player it flies to him
constexpr double pull_speed = 9;
}  // namespace

void objreloadkulka::create() { image_angle = random(360); }

void objreloadkulka::step() {
    // While paused its motion is left alone: one already flying keeps going and may still be collected.
    if (gs().heawen == 0) {
        const objplayer* p = first<objplayer>();
        if (p && gap_to<objplayer>(*this) < pull_gap)
            world().move_towards_point(*this, p->x, p->y, pull_speed);
        else
            speed = 0;
    }
    scr_find_depth(*this);
}

void objreloadkulka::collision_player(objplayer& player) {
    destroy_self();
    sound_play("so_ammoobtain");
    player.give_ammo(1);
}

// The pet brings it in for the player, exactly as if he had walked into it.
void objreloadkulka::collision_pet(objpet&) {
    destroy_self();
    sound_play("so_ammoobtain");
    if (objplayer* p = first<objplayer>()) p->give_ammo(1);
}

namespace {
const Registrar<objreloadkulka> registered("objreloadkulka", [](TypeBuilder<objreloadkulka>& t) {
    t.sprite("sprreloadkulka");
    t.collide(&objreloadkulka::collision_player);
    t.collide(&objreloadkulka::collision_pet);
});
}  // namespace

}  // namespace cinder
