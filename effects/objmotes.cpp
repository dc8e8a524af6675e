/*
 * Keeps motes drifting round the view. The keeper makes the full number in one step and afterwards
 * replaces lost motes one a step, while each mote runs its own fade and ends when it is faded or
 * the view has left it behind. A pause stops a mote's motion and its clock, but not the keeper or
 * the out-of-view check.
 */
#include "effects/objmotes.hpp"

#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/play.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double high_fog = 2;
constexpr double spawn_left = -50, spawn_width = 1380, spawn_top = -50, spawn_height = 820;
// Each side lies 50 px outside the spawn area (x -50 to 1330, y -50 to 770), so a new mote is not
// swept away at once.
constexpr double keep_left = -100, keep_right = 1380, keep_top = -100, keep_bottom = 820;
constexpr double scale_min = 0.15, scale_spread = 0.35, camp_scale_bonus = 0.15;
constexpr double speed_min = 0.3, speed_spread = 0.6;
constexpr double start_alpha = 0.01, gone_alpha = 0.01;
constexpr double fade_in = 0.08, held_above = 0.85, fade_out = 0.06;
constexpr double hold_min = 65, hold_spread = 400;

void one_mote() {
    const Vec2 v = world().view_corner();
    const double dx = random(spawn_width);
    const double dy = random(spawn_height);
    instance_create<objbfeffect>(v.x + spawn_left + dx, v.y + spawn_top + dy);
}
}  // namespace

void objbfeffect::create() {
    image_xscale = image_yscale = scale_min + random(scale_spread) + (play::in_camp() ? camp_scale_bonus : 0);
    gospeeds = speed_min + random(speed_spread);
    image_alpha = start_alpha;
    direction = random(360);
    speed = gospeeds;
    chod = 0;
    timing = 0;
    maxtimer = hold_min + random(hold_spread);
    depth = play::round_on() ? mote_depth : menu_fog_depth;
}

void objbfeffect::step() {
    if (gs().heawen != 0) {
        speed = 0;
        return;
    }
    // Alpha climbs from 0.01 by 0.08 and passes 0.85 on the 11th step, at 0.89. The hold starts
    // counting in that same step, and once it has run out, 15 steps of 0.06 end the mote.
    if (chod == 0) image_alpha += fade_in;
    if (chod == 0 && image_alpha > held_above) chod = 1;
    if (chod == 1) timing += 1;
    if (chod == 1 && timing > maxtimer) image_alpha -= fade_out;
    if (image_alpha < gone_alpha) {
        destroy_self();
        return;
    }
    // Gives back the pace that a pause set to 0.
    speed = gospeeds;
}

void objbfeffect::end_step() {
    const Vec2 v = world().view_corner();
    if (x < v.x + keep_left || x > v.x + keep_right || y < v.y + keep_top || y > v.y + keep_bottom)
        destroy_self();
}

void objeffecter::step() {
    // Runs while paused too. The first motes wait for the first step, when the view already stands on the
    // player: made at creation they would be placed round the room's starting view and swept away at once.
    if (gs().fogq != high_fog) return;
    // This is reached only at the highest fog quality, so a keeper that starts at a lower one
    // still makes all its motes at once when the quality is raised.
    if (!seeded) {
        seeded = true;
        for (int k = 0; k < mote_target; ++k) one_mote();
    } else if (count<objbfeffect>() < mote_target) {
        one_mote();
    }
}

namespace {
const Registrar<objbfeffect> mote("objbfeffect", [](TypeBuilder<objbfeffect>& t) {
    t.sprite("sprbfeffect").depth(mote_depth);
    t.var("gospeeds", &objbfeffect::gospeeds);
    t.var("chod", &objbfeffect::chod);
    t.var("timing", &objbfeffect::timing);
    t.var("maxtimer", &objbfeffect::maxtimer);
});
const Registrar<objeffecter> keeper("objeffecter", [](TypeBuilder<objeffecter>& t) {
    t.visible(false).preloads("objbfeffect");
});
}  // namespace

}  // namespace cinder
