// The player's weapon: the fire key starts an attack, the attack's first step fires one shot of the equipped
// weapon, the attack animation's end frees him again, and an empty magazine refills at once from the reserve.
#include <array>
#include <string>

#include "game/equipment.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
// Where the bullets of a shot start, by facing 0, 90, 180, 270. The west muzzle lies east of him like the
// east one; the west bullets' dust and sparks shift themselves (kept as designed).
struct Offset {
    double dx, dy;
};
constexpr std::array<Offset, 4> muzzle = {{{30, -25}, {10, -25}, {30, -30}, {10, -25}}};

size_t facing_slot(int facing) { return static_cast<size_t>(facing / 90); }

void shot_sound() {
    if (gs().sounds != 1) return;
    if (random(1) >= 0.5)
        sound_play("so_shot1");
    else if (random(1) >= 0.5)
        sound_play("so_shot2");
    else
        sound_play("so_shot3");
}
}  // namespace

void objplayer::key_held(int code) {
    if (code == construct_key) construct_preview_held();
    if (code != fire_key) return;
    if (!player_input_open() || ammo <= 0 || chodim != 1 || count(player_death_type) != 0) return;
    chodim = 0;  // the shot comes in this frame's step
}

// An equipped weapon outside 0 to 4 (a damaged save) fires as the inherited rifle.
void objplayer::fire() {
    const Weapon& w = weapon_of(weapon);
    const int facing = player_facing(direction);
    const std::string attack = attack_sprite(facing);
    if (sprite_name() != attack) {
        set_sprite(attack);
        image_index = 0;
        ammo -= 1;  // one cartridge a shot, however many bullets
        shot_sound();
        const Offset m = muzzle[facing_slot(facing)];
        for (int k = 0; k < w.bullets; ++k)
            instance_create(w.bullet[facing_slot(facing)], x + m.dx, y + m.dy);
    }
    if (is_attack_sprite(sprite_name())) image_speed = w.attack_speed;
}

bool objplayer::reload() {
    const double m = weapon_of(weapon).magazine;
    if (nammo >= m) {
        ammo += m;
        nammo -= m;
    } else {
        ammo = nammo;
        nammo = 0;
    }
    sound_play("so_reloading");
    return true;
}

void objplayer::animation_end() {
    const std::string shown = sprite_name();
    if (!is_attack_sprite(shown)) return;
    prestanchodit = 1;
    set_sprite(stand_sprite(sprite_facing(shown)));
    image_index = 0;
    speed = 0;
}

}  // namespace cinder
