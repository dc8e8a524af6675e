// The sprint: with more than 14 rage a new press of the sprint key spends it all on a sprint, which lasts as
// long as its timer. Unlike the other action keys it heeds neither the tutorial's line steps nor the death.
#include "effects/objminalight.hpp"
#include "game/gamestate.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "player/objsprintingbg.hpp"

namespace cinder {

namespace {
constexpr double rage_needed_above = 14;
constexpr int light_count = 3;
constexpr double light_dy = -5;
}  // namespace

void objplayer::start_sprint() {
    if (count<objsprintingbg>() != 0 || gs().heawen != 0 || !(rage > rage_needed_above)) return;
    ragestate = 0;
    rage = 0;
    instance_create<objsprintingbg>(x, y);
    for (int k = 0; k < light_count; ++k) instance_create<objminalight>(x, y + light_dy);
}

}  // namespace cinder
