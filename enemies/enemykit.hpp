// What the undead and what they leave share: the chance roll, the dungeon tints, a kill's pay, the wound's
// cry and the facing sectors.
#pragma once

#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/instance.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

// A die of n sides: true with chance 1/n.
inline bool die(double n) { return random(n) < 1; }

inline constexpr double third_dungeon_alpha = 0.5;

// The second dungeon tints green, the third makes a half-transparent black, the fourth tints red; every other
// mode leaves the look alone.
inline void apply_dungeon_tint(Instance& i) {
    const double mode = gs().dialog;
    if (mode == second_dungeon) i.image_blend = make_color_rgb(0, 120, 0);
    if (mode == third_dungeon) {
        i.image_blend = make_color_hsv(180, 130, 0);
        i.image_alpha = third_dungeon_alpha;
    }
    if (mode == fourth_dungeon) i.image_blend = make_color_rgb(120, 0, 0);
}

// Calls f on each live instance of a type reached by name (one another folder builds, or still to come) whose
// shape overlaps self's: a collision pair asked from self's end step, right after the collision phase, until
// the partner's class can be named in a t.collide. Nothing while the type is unbuilt.
template <class F>
void each_touching(const Instance& self, const TypeRef& type, F&& f) {
    if (!type.known() || world().count(type.id()) == 0) return;
    world().each(type.id(), [&](Instance& other) {
        if (&other != &self && self.alive() && shapes_overlap(self.shape(), other.shape())) f(other);
    });
}

// A zombie kill's pay: experience by the wave below the level cap, and gold, 2 and four dice of 2 one more
// each; `round_gold` counts the gold in the round's tally too.
void pay_kill_reward(bool round_gold);

// The player's cry at a wound: one of three, at chance 1/3 each.
void play_wound_sound();

// The facing of the undead and the pet for a direction in degrees: 0, 90, 180 or 270 by the sectors 60, 120,
// 240, 300 (60 faces north, 120 west, 240 and 300 south).
int undead_facing(double direction);

}  // namespace cinder
