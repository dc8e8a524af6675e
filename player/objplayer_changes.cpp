// The changes other objects make to the player: his ammunition, his hurts, his build refunds, his stillness
// in a scene. Each writes only his own counters.
#include "player/objplayer.hpp"

namespace cinder {

namespace {
// Past the cooldowns' 300 and 600 steps, so his next step re-arms him.
constexpr double mine_refund = 301, barricade_refund = 700;
constexpr const char* scene_sprite = "playerstand0b";
}  // namespace

void objplayer::give_ammo(double n) { nammo += n; }

void objplayer::top_up_reserve(double least) {
    if (nammo < least) nammo = least;
}

void objplayer::hurt(double k, int extra_ones) {
    // The pool is chosen once: armour above 0 takes the whole hurt, however little of it is left.
    double& pool = armor == 0 ? zivot : armor;
    pool -= k;
    for (int n = 0; n < extra_ones; ++n) pool -= 1;
}

void objplayer::set_hit_points(double hp) { zivot = hp; }

void objplayer::add_rage() { rage += 1; }

void objplayer::refund_mine() { minaodpocet = mine_refund; }

void objplayer::refund_barricade() { barikadaodpocet = barricade_refund; }

void objplayer::hold_still() {
    act = 0;
    speed = 0;
}

void objplayer::turn_to_scene() {
    if (sprite_name() != scene_sprite) set_sprite(scene_sprite);
}

}  // namespace cinder
