#include "effects/objdirtsplash.hpp"

#include "frontend/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.75, scale_spread = 0.3;
constexpr double frames_min = 0.4, frames_spread = 0.2;
constexpr double grow = 0.12, fade = 0.06;
constexpr double gone_alpha = 0.01;
constexpr double medium_drop_die = 2;  // at MEDIUM quality a die of 2 sides removes the puff
constexpr double puff_depth = -10000;  // in front of every unit of the field (rooms below 9999 px)
}  // namespace

void objdirtsplash::create() {
    if (gs().effectsq == 0 || (gs().effectsq == 1 && random(medium_drop_die) < 1)) {
        destroy_self();
        return;
    }
    image_alpha = 1;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    image_speed = frames_min + random(frames_spread);
    image_angle = random(360);
}

void objdirtsplash::step() {
    image_xscale += grow;
    image_yscale = image_xscale;
    image_alpha -= fade;
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objdirtsplash> registered("objdirtsplash", [](TypeBuilder<objdirtsplash>& t) {
    t.sprite("sprdirtsplash").depth(puff_depth);
});
}  // namespace

}  // namespace cinder
