#include "effects/objkrevzminy.hpp"

#include "frontend/gamestate.hpp"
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
constexpr double gone_alpha = 0.01;
constexpr double medium_drop_die = 2;  // at MEDIUM quality a die of 2 sides removes the spray
constexpr double spray_depth = -10002;  // in front of the field and of the fireball it flies out of
}  // namespace

void objkrevzminy::create() {
    if (gs().effectsq == 0 || (gs().effectsq == 1 && random(medium_drop_die) < 1)) {
        destroy_self();
        return;
    }
    image_alpha = 1;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    image_speed = frames_min + random(frames_spread);
    image_angle = random(360);
    direction = direction_min + random(direction_spread);
    speed = speed_min + random(speed_spread);
}

void objkrevzminy::step() {
    if (random(slow_die) < 1) speed -= slow;
    image_xscale -= shrink;
    image_yscale = image_xscale;
    image_alpha -= fade;
    if (random(extra_fade_die) < 1) image_alpha -= extra_fade;
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objkrevzminy> registered("objkrevzminy", [](TypeBuilder<objkrevzminy>& t) {
    t.sprite("sprkrevzminy").depth(spray_depth);
});
}  // namespace

}  // namespace cinder
