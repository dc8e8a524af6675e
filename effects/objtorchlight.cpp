#include "effects/objtorchlight.hpp"

#include <cmath>

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.15;
constexpr double scale_min = 3.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5;
constexpr double grow = 0.2, fade = 0.01;
// The glow is round and soft: drawn unturned, at a scale kept to steps of this, so the glows of every torch
// share a few drawn sizes that the canvas keeps ready.
constexpr double drawn_scale_step = 0.125;
}  // namespace

void objtorchlight::create() { start_turned(*this, start_alpha, scale_min, scale_spread, frame_speed); }

void objtorchlight::step() {
    if (gs().heawen != 1) grow_and_fade(*this, grow, fade);  // it stands still while paused
}

void objtorchlight::draw() {
    if (!sprite_index) return;
    const double scale = std::round(image_xscale / drawn_scale_step) * drawn_scale_step;
    draw_sprite_ext(*sprite_index, image_index, x, y, scale, scale, 0, image_blend, image_alpha);
}

namespace {
const Registrar<objtorchlight> registered("objtorchlight", [](TypeBuilder<objtorchlight>& t) {
    t.sprite("sprtorchlight").depth(torch_glow_depth);
});
}  // namespace

}  // namespace cinder
