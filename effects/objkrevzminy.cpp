#include "effects/objkrevzminy.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 1.3, scale_spread = 0.3;
constexpr double frames_min = 3, frames_spread = 1;
constexpr double direction_min = 170, direction_spread = 200;  // west through south to just past east
constexpr double speed_min = 4, speed_spread = 4;
constexpr double slow_die = 2, slow = 0.2;  // a die of 2 sides slows it each step
constexpr double shrink = 0.07, fade = 0.06;
constexpr double extra_fade_die = 3, extra_fade = 0.03;  // a die of 3 sides fades it further
}  // namespace

void objkrevzminy::create() {
    if (thinned_away(*this, true)) return;
    start_spread(*this, scale_min, scale_spread, frames_min, frames_spread);
    direction = direction_min + random(direction_spread);
    speed = speed_min + random(speed_spread);
}

void objkrevzminy::step() {
    if (random(slow_die) < 1) speed -= slow;
    if (random(extra_fade_die) < 1) image_alpha -= extra_fade;
    grow_and_fade(*this, -shrink, fade);
}

namespace {
const Registrar<objkrevzminy> registered("objkrevzminy", [](TypeBuilder<objkrevzminy>& t) {
    t.sprite("sprkrevzminy").depth(blood_spray_depth);
});
}  // namespace

}  // namespace cinder
