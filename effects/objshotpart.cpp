/*
 * Throws short-lived sparks from a muzzle. The four registered types differ only in the facing and
 * jump that their create() passes to ShotPart::start(), which sets look, flight and depth once;
 * the shared step() then fades and removes them. The chosen flight speed is kept in ranspeed,
 * because a pause overwrites speed with zero.
 */
#include "effects/objshotpart.hpp"

#include "game/gamestate.hpp"
#include "game/play.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 0.1, scale_spread = 0.2;
constexpr double frame_speed = 1.5;
constexpr double flight_min = 6, flight_spread = 2;
constexpr double facing_half_spread = 15;  // the flight heads within this many degrees of the facing
constexpr double fade = 0.08;
constexpr double gone_alpha = 0.01;

// The jump from the bullet's start to the muzzle, per facing.
constexpr double east_jump_x = 30, east_jump_y = 0;
constexpr double north_jump_x = 0, north_jump_y = -40;
constexpr double west_jump_x = -86, west_jump_y = -7;  // the west muzzle lies west of the bullet's start
constexpr double south_jump_x = -6, south_jump_y = 35;
}  // namespace

void ShotPart::start(double facing, double jump_x, double jump_y) {
    image_alpha = 1;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    image_speed = frame_speed;
    image_angle = random(360);
    ranspeed = flight_min + random(flight_spread);
    speed = ranspeed;
    // Facing 90 gives 90 + 15 - random(30), so a heading above 75 and up to 105.
    direction = facing + facing_half_spread - random(2 * facing_half_spread);
    x += jump_x;
    y += jump_y;
    // The depth is set once, after the jump, so the fallback -y uses the muzzle's height; it does
    // not follow the player later.
    const Instance* player = play::player();
    depth = player ? player->depth - 1 : -y;
}

void ShotPart::step() {
    if (gs().heawen == 1) {
        speed = 0;
    } else {
        speed = ranspeed;
        image_alpha -= fade;
    }
    // From 1, twelve fades of 0.08 leave 0.04 and the thirteenth goes below zero, so the spark
    // ends there.
    if (image_alpha < gone_alpha) destroy_self();
}

void objshotpart0::create() { start(0, east_jump_x, east_jump_y); }
void objshotpart90::create() { start(90, north_jump_x, north_jump_y); }
void objshotpart180::create() { start(180, west_jump_x, west_jump_y); }
void objshotpart270::create() { start(270, south_jump_x, south_jump_y); }

namespace {
template <class T>
void describe_spark(TypeBuilder<T>& t) {
    t.sprite("sprshotpart");
    t.template var<double>("ranspeed", &T::ranspeed);
}
const Registrar<objshotpart0> reg_east("objshotpart0",
                                       [](TypeBuilder<objshotpart0>& t) { describe_spark(t); });
const Registrar<objshotpart90> reg_north("objshotpart90",
                                         [](TypeBuilder<objshotpart90>& t) { describe_spark(t); });
const Registrar<objshotpart180> reg_west("objshotpart180",
                                         [](TypeBuilder<objshotpart180>& t) { describe_spark(t); });
const Registrar<objshotpart270> reg_south("objshotpart270",
                                          [](TypeBuilder<objshotpart270>& t) { describe_spark(t); });
}  // namespace

}  // namespace cinder
