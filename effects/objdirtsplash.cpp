/*
 * Starts a dust puff at a random size, unless the effects quality drops it, and lets the shared
 * effect kit grow and fade it each step.
 */
#include "effects/objdirtsplash.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.75, scale_spread = 0.3;
constexpr double frames_min = 0.4, frames_spread = 0.2;
// Over its 17 steps the scale gains 17 x 0.12, about 2, so a puff that starts at 0.75 ends near
// 2.8.
constexpr double grow = 0.12, fade = 0.06;
}  // namespace

void objdirtsplash::create() {
    if (thinned_away(*this, true)) return;
    start_spread(*this, scale_min, scale_spread, frames_min, frames_spread);
}

void objdirtsplash::step() { grow_and_fade(*this, grow, fade); }

namespace {
const Registrar<objdirtsplash> registered("objdirtsplash", [](TypeBuilder<objdirtsplash>& t) {
    t.sprite("sprdirtsplash").depth(splash_depth);
});
}  // namespace

}  // namespace cinder
