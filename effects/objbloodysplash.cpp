/*
 * Shows a splash that starts with a random size, speed and turn and then grows and fades through
 * the shared steps of effectkit.
 */
#include "effects/objbloodysplash.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.75, scale_spread = 0.3;
constexpr double frames_min = 2, frames_spread = 0.2;
// Alpha is 0.02 after 14 steps and drops below 0.01 at the 15th, which removes the splash.
constexpr double grow = 0.15, fade = 0.07;
}  // namespace

void objbloodysplash::create() {
    // Comes first so that a removed splash is not set up; false means MEDIUM quality keeps them
    // all.
    if (thinned_away(*this, false)) return;
    start_spread(*this, scale_min, scale_spread, frames_min, frames_spread);
}

void objbloodysplash::step() { grow_and_fade(*this, grow, fade); }

namespace {
const Registrar<objbloodysplash> registered("objbloodysplash", [](TypeBuilder<objbloodysplash>& t) {
    t.sprite("sprbloodysplash").depth(splash_depth);
});
}  // namespace

}  // namespace cinder
