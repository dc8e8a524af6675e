#include "effects/objleveluppart.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.6;
constexpr double scale_min = 0.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5;
constexpr double direction_min = 87, direction_spread = 6;  // within 3 degrees of straight up
constexpr double speed_min = 2, speed_spread = 3;
constexpr double shrink = 0.05, fade = 0.01;
}  // namespace

void objleveluppart::create() {
    start_turned(*this, start_alpha, scale_min, scale_spread, frame_speed);
    direction = direction_min + random(direction_spread);
    speed = speed_min + random(speed_spread);
}

void objleveluppart::step() {
    grow_and_fade(*this, -shrink, fade);  // no lower bound: past zero it is drawn mirrored, kept as designed
}

namespace {
const Registrar<objleveluppart> registered("objleveluppart", [](TypeBuilder<objleveluppart>& t) {
    t.sprite("sprleveluppart").depth(levelup_spark_depth);
});
}  // namespace

}  // namespace cinder
