#include "effects/objtorchfire.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.3, scale_spread = 0.3;
constexpr double frame_speed = 1.5, start_frames = 15;
constexpr double rise = 2, up = 90;  // it never moves sideways, so this is its whole motion
constexpr double shrink = 0.02, fade = 0.03;
}  // namespace

void objtorchfire::create() { start_turned(*this, 1, scale_min, scale_spread, frame_speed, start_frames); }

void objtorchfire::step() {
    if (gs().heawen == 1) {
        image_speed = 0;
        speed = 0;
    } else {
        image_speed = frame_speed;
        speed = rise;
        direction = up;
        grow_and_fade(*this, -shrink,
                      fade);  // no lower bound: past zero it is drawn mirrored, kept as designed
    }
}

namespace {
const Registrar<objtorchfire> registered("objtorchfire", [](TypeBuilder<objtorchfire>& t) {
    t.sprite("sprtorchfire").depth(torch_flame_depth);
});
}  // namespace

}  // namespace cinder
