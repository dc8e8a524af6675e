/*
 * Plays out a soldier's death: create scatters blood, turns and perhaps mirrors the body,
 * animation_end holds it on its last frame, and end_step wears its alpha down. Fall and fade run
 * side by side, and the fade alone decides when the body is removed.
 */
#include "enemies/objpesakdeath.hpp"

#include "effects/objbloodysplash.hpp"
#include "enemies/enemykit.hpp"
#include "game/depths.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;
constexpr double turn_spread = 100;  // the body lies turned -50 to 50 degrees
constexpr double death_anim = 0.7;
constexpr double body_scale = 0.85;
constexpr double sound_gap = 500;
constexpr double rest_frame = 25;

constexpr double slow_fade = 0.001, fast_fade = 0.05;
constexpr double slow_fade_above = 0.58, third_dungeon_slow_above = 0.27;
constexpr double gone_alpha = 0.01;
}  // namespace

void objpesakdeath::create() {
    const double dx = random(splash_spread);
    const double dy = random(splash_spread);
    instance_create<objbloodysplash>(x + splash_dx + dx, y + splash_dy + dy);
    image_angle = -turn_spread / 2 + random(turn_spread);
    image_speed = death_anim;
    image_xscale = image_yscale = body_scale;
    // A negative xscale mirrors the sprite at the same size, so about half the bodies face the
    // other way.
    if (die(2)) image_xscale = -image_xscale;
    // With no player the gap is unlimited, so nothing plays.
    if (gap_to<objplayer>(*this) < sound_gap && die(2)) sound_play("so_footmandeath");
}

void objpesakdeath::end_step() {
    const GameState& g = gs();
    if (g.heawen == 0) {
        const double slow_above = g.dialog == third_dungeon ? third_dungeon_slow_above : slow_fade_above;
        // From alpha 1 this takes about 420 steps at 0.001 and then 12 at 0.05; a pause holds the
        // alpha where it is.
        image_alpha -= image_alpha > slow_above ? slow_fade : fast_fade;
    }
    if (image_alpha < gone_alpha) destroy_self();
}

void objpesakdeath::animation_end() {
    image_index = rest_frame;
    // At speed 0 the frame holds; otherwise the fall would play again.
    image_speed = 0;
}

namespace {
const Registrar<objpesakdeath> registered("objpesakdeath", [](TypeBuilder<objpesakdeath>& t) {
    t.sprite("pesakdeath").depth(corpse_depth).preloads("objbloodysplash");
});
}  // namespace

}  // namespace cinder
