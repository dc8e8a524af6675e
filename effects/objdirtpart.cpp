#include "effects/objdirtpart.hpp"

#include <string>

#include "game/gamestate.hpp"
#include "game/play.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.8;
constexpr double scale_min = 0.3, scale_spread = 0.5;
constexpr double frame_speed = 1;
constexpr double drift_speed = 2;     // the sideways drift, random below this
constexpr double drift_spread = 30;   // the drift heads within 15 degrees either side of its facing
constexpr double upward_drift = 105;  // without the player's firing sprite: around straight up
constexpr double flight_min = 0.5, flight_spread = 3;
constexpr double fade = 0.02;
constexpr double gone_alpha = 0.01;

// The player's firing sprite of each facing and the drift heading it gives.
struct FiringDrift {
    const char* sprite;
    double heading;
};
constexpr FiringDrift firing_drifts[] = {
    {"playerattack0b", 15},
    {"playerattack90b", 105},
    {"playerattack180b", 195},
    {"playerattack270b", 285},
};
}  // namespace

void objdirtpart::create() {
    image_alpha = start_alpha;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    image_speed = frame_speed;
    image_angle = random(360);
    direction = upward_drift - random(drift_spread);
    speed = random(drift_speed);
    const Instance* player = play::player();
    if (player) {
        const std::string shown = player->sprite_name();
        double heading = upward_drift;
        for (const FiringDrift& f : firing_drifts)
            if (shown == f.sprite) heading = f.heading;
        direction = heading - random(drift_spread);
        speed = random(drift_speed);
    }
    flightspeed = flight_min + random(flight_spread);
    depth = player ? player->depth - 1 : -y;
}

void objdirtpart::step() {
    if (gs().heawen == 1) {
        speed = 0;  // the sideways drift is lost: after a pause it only rises
        image_speed = 0;
    } else {
        set_vspeed(-flightspeed);
        image_alpha -= fade;
        image_speed = frame_speed;
    }
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objdirtpart> registered("objdirtpart", [](TypeBuilder<objdirtpart>& t) {
    t.sprite("sprdirtpart");
    t.var("flightspeed", &objdirtpart::flightspeed);
});
}  // namespace

}  // namespace cinder
