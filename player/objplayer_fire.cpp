// The player's weapon: the fire key starts an attack, the attack's first step fires one shot of the equipped
// weapon, the attack animation's end frees him again, and an empty magazine refills at once from the reserve.
#include <array>
#include <string>

#include "frontend/gamestate.hpp"
#include "frontend/sound.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
struct Weapon {
    double magazine;                    // also the reload size
    int bullets;                        // per shot
    double attack_speed;                // frames per step of the attack animation
    std::array<TypeRef, 4> bullet;  // by facing 0, 90, 180, 270
};
const std::array<Weapon, 5> weapons = {{
    {10, 1, 0.5, {TypeRef("objplayerkulka0"), TypeRef("objplayerkulka90"), TypeRef("objplayerkulka180"), TypeRef("objplayerkulka270")}},
    {5, 1, 0.56, {TypeRef("objrustykulka0"), TypeRef("objrustykulka90"), TypeRef("objrustykulka180"), TypeRef("objrustykulka270")}},
    {20, 1, 0.6, {TypeRef("objbrutalkulka0"), TypeRef("objbrutalkulka90"), TypeRef("objbrutalkulka180"), TypeRef("objbrutalkulka270")}},
    {6, 2, 0.61, {TypeRef("objjudgekulka0"), TypeRef("objjudgekulka90"), TypeRef("objjudgekulka180"), TypeRef("objjudgekulka270")}},
    {2, 10, 0.63, {TypeRef("objcarnagekulka0"), TypeRef("objcarnagekulka90"), TypeRef("objcarnagekulka180"), TypeRef("objcarnagekulka270")}},
}};

// Where the bullets of a shot start, by facing 0, 90, 180, 270. The west muzzle lies east of him like the
// east one; the west bullets' dust and sparks shift themselves (kept as designed).
struct Offset {
    double dx, dy;
};
constexpr std::array<Offset, 4> muzzle = {{{30, -25}, {10, -25}, {30, -30}, {10, -25}}};

size_t facing_slot(int facing) { return static_cast<size_t>(facing / 90); }

// An equipped weapon outside 0 to 4 (a damaged save) fires as the inherited rifle.
const Weapon& weapon_of(double w) { return weapons[clamp_index(w, weapons.size())]; }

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

double magazine_of(double weapon) { return weapon_of(weapon).magazine; }

void objplayer::key_held(int code) {
    if (code != fire_key) return;
    if (!player_input_open() || ammo <= 0 || chodim != 1 || count(player_death_type) != 0) return;
    chodim = 0;  // the shot comes in this frame's step
}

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
