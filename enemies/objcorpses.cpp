/*
 * Runs a corpse from the kill to its removal, with ghoul and orc differing only in a Build record
 * and a sprite. create books the kill and rolls the pickups, end_step ages and fades the body, and
 * animation_end freezes it on its resting frame. The collision handler spends mamammo and shares
 * muzudatammo with end_step: one resets it at each drop, the other counts it up, which spaces the
 * pickups out.
 */
#include "enemies/objcorpses.hpp"

#include "effects/objbloodysplash.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objreloadkulka.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;
constexpr double turn_spread = 100;  // the body lies turned -50 to 50 degrees
constexpr double death_anim = 0.7;
constexpr int ammo_dice = 4;  // each die of 2 is one pickup
constexpr double sound_gap = 500;

constexpr double slow_fade = 0.001, fast_fade = 0.05;
constexpr double slow_fade_above = 0.58, third_dungeon_slow_above = 0.27;
constexpr double gone_alpha = 0.01;

constexpr double drop_after = 12;  // muzudatammo above this lets the next pickup drop
constexpr double drop_alpha_above = 0.5;
constexpr double drop_spread = 80, drop_offset = 40;

// Corpses hold a reference to these records, so the records must outlive them; a temporary passed
// to the constructor would dangle.
const zombiecorpse::Build ghoul_build{1, 0.85, "so_ghouldeath", 19};
const zombiecorpse::Build orc_build{3, 0.9, "so_orcdeath", 28};
}  // namespace

objzombiedeath::objzombiedeath() : zombiecorpse(ghoul_build) {}
objorcdeath::objorcdeath() : zombiecorpse(orc_build) {}

void zombiecorpse::create() {
    GameState& g = gs();
    apply_dungeon_tint(*this);
    objplayer* p = first<objplayer>();
    if (p) p->add_rage();
    muzudatammo = 0;
    if (g.dialog > wave_modes_above) {
        if (g.pet == 1 && g.pet1level < g.level) g.pet1exp += build_.pet_exp;
        if (g.pet == 2 && g.pet2level < g.level) g.pet2exp += build_.pet_exp;
    }
    g.totalkills += 1;
    g.lasttotalkills += 1;
    // Drawn in separate statements because the evaluation order of call arguments is unspecified,
    // and it would decide which number goes to x.
    const double dx = random(splash_spread);
    const double dy = random(splash_spread);
    instance_create<objbloodysplash>(x + splash_dx + dx, y + splash_dy + dy);
    image_angle = -turn_spread / 2 + random(turn_spread);
    image_speed = death_anim;
    image_xscale = image_yscale = build_.scale;
    if (die(2)) image_xscale = -image_xscale;
    mamammo = 0;
    for (int k = 0; k < ammo_dice; ++k)
        if (die(2)) mamammo += 1;
    if (gap_to<objplayer>(*this) < sound_gap && g.sounds == 1 && die(2)) sound_play(build_.death_sound);
}

void zombiecorpse::end_step() {
    const GameState& g = gs();
    if (g.heawen == 0) {
        muzudatammo += 1;
        const double slow_above = g.dialog == third_dungeon ? third_dungeon_slow_above : slow_fade_above;
        // From alpha 1 the body spends about 420 unpaused steps above 0.58, or 730 above 0.27 in
        // the third dungeon, then vanishes within about a dozen.
        image_alpha -= image_alpha > slow_above ? slow_fade : fast_fade;
    }
    if (image_alpha < gone_alpha) destroy_self();
}

void zombiecorpse::animation_end() {
    image_index = build_.rest_frame;
    image_speed = 0;
}

void zombiecorpse::collision_player(objplayer&) {
    const GameState& g = gs();
    // The counter must reach 13, so pickups come at least 13 unpaused steps apart, and the fast
    // fade soon ends them by taking alpha below 0.5.
    if (g.heawen != 0 || muzudatammo <= drop_after || image_alpha <= drop_alpha_above ||
        g.dialog == third_dungeon || mamammo <= 0)
        return;
    muzudatammo = 0;
    mamammo -= 1;
    const double dx = random(drop_spread);
    const double dy = random(drop_spread);
    instance_create<objreloadkulka>(x - drop_offset + dx, y - drop_offset + dy);
}

namespace {

template <class T>
void collision_player(T& self, objplayer& player) {
    self.collision_player(player);
}

template <class T>
void describe_corpse(TypeBuilder<T>& t, const char* sprite) {
    t.sprite(sprite).depth(corpse_depth).preloads("objreloadkulka", "objbloodysplash");
    // The cast turns a pointer to a base member into a pointer to a member of T, the type this
    // builder describes.
    t.var("mamammo", static_cast<double T::*>(&zombiecorpse::mamammo));
    t.var("muzudatammo", static_cast<double T::*>(&zombiecorpse::muzudatammo));
    t.collide(&collision_player<T>);
}
const Registrar<objzombiedeath> ghoul("objzombiedeath", [](auto& t) { describe_corpse(t, "ghuldeath"); });
const Registrar<objorcdeath> orc("objorcdeath", [](auto& t) { describe_corpse(t, "ghuldeathorc"); });
}  // namespace

}  // namespace cinder
