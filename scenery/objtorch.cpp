#include "scenery/objtorch.hpp"

#include "effects/objtorchfire.hpp"
#include "effects/objtorchlight.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {

namespace {
constexpr double torch_scale = 0.5;
constexpr double flame_lift = 51;  // the flame and glow rise from the torch's head
}  // namespace

void objtorch::create() {
    image_speed = 0;
    image_xscale = image_yscale = torch_scale;
}

void objtorch::step() {
    scr_find_depth(*this);
    const GameState& g = gs();
    if (g.heawen != 0) return;
    if (g.effectsq > 0 && random(2) < 1) instance_create<objtorchlight>(x, y - flame_lift);
    if (random(2) < 1) instance_create<objtorchfire>(x, y - flame_lift);
}

void objtorch::draw() { draw_shadow_at_high_quality(*this); }

namespace {
// Its flame and glow come from its first steps.
const Registrar<objtorch> registered("objtorch", [](TypeBuilder<objtorch>& t) {
    t.sprite("sprtorch").solid().preloads("objtorchlight", "objtorchfire");
});
}  // namespace

}  // namespace cinder
