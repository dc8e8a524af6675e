/*
 * Moves and fades the particles of the pause screen. Three of the four kinds go through
 * PauseRiser::rise, which walks them sideways, lifts them and calls the kind's own fade; motes and
 * circles share a three-phase fade and differ in their scale. The smoke has its own step, in which
 * it drifts in a straight line and turns. gs().heawen steers them all: at 0 a particle destroys
 * itself, at 1 it moves and fades.
 */
#include "effects/objpausepart.hpp"

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
// Every type starts drifting up within 15 degrees of straight up; its first step sets its own motion.
constexpr double start_direction = 105, start_direction_spread = 30, start_speed = 2;
constexpr double start_frames = 15;
constexpr double turn_chance = 4;  // a die of 4 sides for each half of the walk
constexpr double gone_alpha = 0.01;

constexpr double part_scale = 3.2, part_scale_spread = 1.5, part_alpha = 0.6, part_fade = 0.01;
constexpr double part_flight = 1, part_flight_spread = 1, part_walk = 0.5;

// The logo screen's motes and circles are larger.
const TypeRef logo_type("objlogotext");
constexpr double mote_scale = 0.15, mote_scale_spread = 0.6, mote_logo_bonus = 0.5;
constexpr double circle_scale = 4, circle_scale_spread = 2, circle_logo_bonus = 0.3;
constexpr double phased_flight = 1, phased_flight_spread = 7, phased_walk = 1;
constexpr double phased_hold = 25, phased_hold_spread = 25;
// From 0.01 the alpha reaches 0.25 on the 6th step, past the 0.23 limit. After a hold of 25 to 50
// steps it needs about 120 steps of 0.002 to run out.
constexpr double phased_in = 0.04, phased_peak = 0.25, phased_held_above = 0.23, phased_out = 0.002;

constexpr double smoke_scale = 5, smoke_scale_spread = 3, smoke_frame_speed = 0.3;
constexpr double smoke_flight = 0.5, smoke_flight_spread = 5, smoke_turn = -2, smoke_turn_spread = 4;
constexpr double smoke_hold = 100, smoke_hold_spread = 150;
// About 13 steps carry the alpha past 0.13; a hold of 100 to 250 steps follows, then about 14
// steps of fading out.
constexpr double smoke_in = 0.01, smoke_peak = 0.15, smoke_held_above = 0.13, smoke_out = 0.01;

constexpr double first_alpha = 0.01;

// Must come first in a create handler, because the kinds set their own values over these, as the
// smoke does with image_speed.
void start_common(Instance& p) {
    p.image_index = random(start_frames);
    p.image_speed = 1;
    p.depth = pause_particle_depth;
    p.direction = start_direction - random(start_direction_spread);
    p.speed = random(start_speed);
}

// Narrower than "not 0": at any other nonzero value a particle is not destroyed for it, but its
// fade stands still.
bool paused() { return gs().heawen == 1; }
}  // namespace

bool PauseRiser::rise(double walk) {
    // The two dice are independent: a step adds `walk` with chance 3/16, takes it off with 3/16
    // and changes nothing with 10/16, so the walk leans to neither side.
    if (random(turn_chance) < 1) turninspeed += walk;
    if (random(turn_chance) < 1) turninspeed -= walk;
    if (gs().heawen == 0) {
        destroy_self();
        return false;
    }
    if (paused()) {
        // Replaces the direction and speed given at creation. The rise is negative because y grows
        // downward.
        set_velocity(turninspeed, -flightspeed);  // sideways by the walk, up by the flight
        fade();
    }
    if (image_alpha < gone_alpha) {
        destroy_self();
        return false;
    }
    return true;
}

void objpausepart::create() {
    start_common(*this);
    image_xscale = image_yscale = part_scale + random(part_scale_spread);
    image_angle = random(360);
    image_alpha = part_alpha;
    flightspeed = part_flight + random(part_flight_spread);
    turninspeed = 0;
}

void objpausepart::step() { rise(part_walk); }

void objpausepart::fade() { image_alpha -= part_fade; }

void PhasedRiser::start(double scale) {
    start_common(*this);
    image_xscale = image_yscale = scale;
    image_angle = 0;
    image_alpha = first_alpha;
    flightspeed = phased_flight + random(phased_flight_spread);
    turninspeed = 0;
    chod = 0;
    timing1 = 0;
    timing2 = phased_hold + random(phased_hold_spread);
}

void PhasedRiser::step() { rise(phased_walk); }

void PhasedRiser::fade() {
    // The tests stand in phase order so that one step can cross into the next phase: the step that
    // ends the fade-in is the first of the hold, and the step that ends the hold also takes off
    // the first 0.002.
    if (chod == 0) {
        if (image_alpha < phased_peak) image_alpha += phased_in;
        if (image_alpha > phased_held_above) chod = 1;
    }
    if (chod == 1) {
        timing1 += 1;  // counts the step in which the hold began
        if (timing1 > timing2) chod = 2;
    }
    if (chod == 2) image_alpha -= phased_out;
}

void objpauseflydirt::create() {
    double scale = mote_scale + random(mote_scale_spread);
    // Looked up once, at creation: with a logo present the scale runs from 0.65 to 1.25 instead of
    // 0.15 to 0.75.
    if (count(logo_type) > 0) scale += mote_logo_bonus;
    start(scale);
}

void objkruzok::create() {
    double scale = circle_scale + random(circle_scale_spread);
    if (count(logo_type) > 0) scale += circle_logo_bonus;
    start(scale);
}

void objpausepart3::create() {
    start_common(*this);
    image_speed = smoke_frame_speed;
    image_xscale = image_yscale = smoke_scale + random(smoke_scale_spread);
    image_angle = random(360);
    image_alpha = first_alpha;
    image_blend = black;
    flightspeed = smoke_flight + random(smoke_flight_spread);
    // Between -2 and 2 degrees a step, so puffs turn either way.
    anglespeed = smoke_turn + random(smoke_turn_spread);
    chod = 0;
    wannabe = 0;
    waitspeed = smoke_hold + random(smoke_hold_spread);
}

void objpausepart3::step() {
    if (gs().heawen == 0) {
        destroy_self();
        return;
    }
    if (paused()) {
        speed = flightspeed;  // along its start direction
        image_angle += anglespeed;
        if (chod == 2) image_alpha -= smoke_out;
        if (chod == 0) {
            if (image_alpha < smoke_peak) image_alpha += smoke_in;
            if (image_alpha > smoke_held_above) chod = 1;
        }
        if (chod == 1) {
            wannabe += 1;  // the fade-out begins in the step after the hold ends
            if (wannabe > waitspeed) chod = 2;
        }
    }
    // The limit equals the starting alpha and only a lower value ends the puff, so a new one
    // survives its first step.
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
template <class T>
void riser_vars(TypeBuilder<T>& t) {
    t.template var<double>("flightspeed", &T::flightspeed);
    t.template var<double>("turninspeed", &T::turninspeed);
}
// Registers the riser's two fields as well, so a phased kind needs just this call.
template <class T>
void phased_vars(TypeBuilder<T>& t) {
    riser_vars(t);
    t.template var<double>("chod", &T::chod);
    t.template var<double>("timing1", &T::timing1);
    t.template var<double>("timing2", &T::timing2);
}

const Registrar<objpausepart> reg_part("objpausepart", [](TypeBuilder<objpausepart>& t) {
    t.sprite("sprpausepart").depth(pause_particle_depth);
    riser_vars(t);
});
const Registrar<objpauseflydirt> reg_mote("objpauseflydirt", [](TypeBuilder<objpauseflydirt>& t) {
    t.sprite("sprpauseflydirt").depth(pause_particle_depth);
    phased_vars(t);
});
const Registrar<objkruzok> reg_circle("objkruzok", [](TypeBuilder<objkruzok>& t) {
    t.sprite("sprkruzok").depth(pause_particle_depth);
    phased_vars(t);
});
const Registrar<objpausepart3> reg_smoke("objpausepart3", [](TypeBuilder<objpausepart3>& t) {
    t.sprite("sprpausepart3").depth(pause_particle_depth);
    t.var("flightspeed", &objpausepart3::flightspeed);
    t.var("anglespeed", &objpausepart3::anglespeed);
    t.var("chod", &objpausepart3::chod);
    t.var("wannabe", &objpausepart3::wannabe);
    t.var("waitspeed", &objpausepart3::waitspeed);
});
}  // namespace

}  // namespace cinder
