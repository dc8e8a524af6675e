// What the short-lived effects share: the quality thinning at creation and the grow-and-fade of their life.
#pragma once

#include "game/gamestate.hpp"
#include "platform/instance.hpp"
#include "platform/random.hpp"

namespace cinder {

inline constexpr double effect_gone_alpha = 0.01;  // an effect below this alpha removes itself
inline constexpr double medium_drop_die = 2;  // at MEDIUM quality a die of 2 sides removes a thinned effect

// True when the effects quality removes a new effect: always at LOW, with chance 1/2 at MEDIUM when halved
// there.
inline bool thinned_out(bool halved_at_medium) {
    const double q = gs().effectsq;
    return q == 0 || (halved_at_medium && q == 1 && random(medium_drop_die) < 1);
}

// Removes a new effect that the quality thins out (as thinned_out); true when it is gone.
inline bool thinned_away(Instance& i, bool halved_at_medium) {
    if (!thinned_out(halved_at_medium)) return false;
    i.destroy_self();
    return true;
}

// Full alpha, a random size and animation speed within their spreads, a random turn.
inline void start_spread(Instance& i, double scale_min, double scale_spread, double frames_min,
                         double frames_spread) {
    i.image_alpha = 1;
    i.image_xscale = i.image_yscale = scale_min + random(scale_spread);
    i.image_speed = frames_min + random(frames_spread);
    i.image_angle = random(360);
}

// A burst's start: the given alpha and animation speed, a random size within its spread and a random turn;
// with start_frames above 0 also a random first frame below it.
inline void start_turned(Instance& i, double alpha, double scale_min, double scale_spread, double frame_speed,
                         double start_frames = 0) {
    i.image_alpha = alpha;
    i.image_xscale = i.image_yscale = scale_min + random(scale_spread);
    i.image_speed = frame_speed;
    if (start_frames > 0) i.image_index = random(start_frames);
    i.image_angle = random(360);
}

// One step of growing (or shrinking, with a negative amount) and fading; gone below the last alpha.
inline void grow_and_fade(Instance& i, double grow, double fade) {
    i.image_xscale += grow;
    i.image_yscale = i.image_xscale;
    i.image_alpha -= fade;
    if (i.image_alpha < effect_gone_alpha) i.destroy_self();
}

}  // namespace cinder
