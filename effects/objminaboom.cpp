#include "effects/objminaboom.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 2.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5, start_frames = 15;
constexpr double rise = 2, up = 90;  // it never moves sideways, so this is its whole motion
constexpr double shrink = 0.12, fade = 0.03;
}  // namespace

void objminaboom::create() { start_turned(*this, 1, scale_min, scale_spread, frame_speed, start_frames); }

void objminaboom::step() {
    speed = rise;
    direction = up;
    grow_and_fade(*this, -shrink, fade);  // no lower bound: past zero it is drawn mirrored, kept as designed
}

namespace {
const Registrar<objminaboom> registered("objminaboom", [](TypeBuilder<objminaboom>& t) {
    t.sprite("sprminaboom").depth(mine_boom_depth);
});
}  // namespace

}  // namespace cinder
