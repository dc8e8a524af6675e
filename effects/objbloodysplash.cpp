#include "effects/objbloodysplash.hpp"

#include "frontend/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.75, scale_spread = 0.3;
constexpr double frames_min = 2, frames_spread = 0.2;
constexpr double grow = 0.15, fade = 0.07;
constexpr double gone_alpha = 0.01;
constexpr double splash_depth = -10000;  // in front of every unit of the field
}  // namespace

void objbloodysplash::create() {
    if (gs().effectsq == 0) {
        destroy_self();
        return;
    }
    image_alpha = 1;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    image_speed = frames_min + random(frames_spread);
    image_angle = random(360);
}

void objbloodysplash::step() {
    image_xscale += grow;
    image_yscale = image_xscale;
    image_alpha -= fade;
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objbloodysplash> registered("objbloodysplash", [](TypeBuilder<objbloodysplash>& t) {
    t.sprite("sprbloodysplash").depth(splash_depth);
});
}  // namespace

}  // namespace cinder
