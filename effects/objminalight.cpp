/*
 * Starts a faint, randomly sized burst of light and leaves its growth and fading to the shared
 * effect kit.
 */
#include "effects/objminalight.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.4;
constexpr double scale_min = 2.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5;
// From alpha 0.4 the 7th step passes zero (7 x 0.06 = 0.42); the scale has then gained 7 x 0.6 =
// 4.2.
constexpr double grow = 0.6, fade = 0.06;
}  // namespace

void objminalight::create() { start_turned(*this, start_alpha, scale_min, scale_spread, frame_speed); }

void objminalight::step() { grow_and_fade(*this, grow, fade); }

namespace {
const Registrar<objminalight> registered("objminalight", [](TypeBuilder<objminalight>& t) {
    t.sprite("sprminalight").depth(mine_light_depth);
});
}  // namespace

}  // namespace cinder
