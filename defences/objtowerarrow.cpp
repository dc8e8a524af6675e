/*
 * Aims an arrow once and flies it until its height runs out. create sets heading, height and a
 * release sound; step lowers shadowrange and removes the arrow near the ground, and draw uses the
 * same value as the shadow's offset, so the height is both lifetime and picture.
 */
#include "defences/objtowerarrow.hpp"

#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double arrow_xscale = 1.3, arrow_yscale = 2.3;
constexpr double flight_speed = 20;
constexpr double aim_spread = 60;  // the aim falls within this square around the zombie
constexpr double launch_height = 90;
constexpr double sink_per_step = 2;
// From 90 at 2 a step the height is 4 after 43 steps and 2 after 44, which ends the flight.
constexpr double grounded_at = 3;  // at or below this height the arrow is gone
constexpr double shadow_alpha = 0.5;
}  // namespace

void objtowerarrow::create() {
    image_xscale = arrow_xscale;
    image_yscale = arrow_yscale;
    // Aimed once at the zombie nearest its own start point; it never follows the target.
    if (const objzombie* z = nearest<objzombie>(x, y)) {
        const double dx = random(aim_spread);
        const double dy = random(aim_spread);
        world().move_towards_point(*this, z->x - aim_spread / 2 + dx, z->y - aim_spread / 2 + dy,
                                   flight_speed);
    }
    shadowrange = launch_height;
    // Must follow the aiming, which sets direction.
    image_angle = direction;
    // Each sound has chance 1/5: the second, for instance, gets 4/5 * 1/4.
    if (random(5) < 1)
        sound_play("so_bowrelease1");
    else if (random(4) < 1)
        sound_play("so_bowrelease2");
    else if (random(3) < 1)
        sound_play("so_bowrelease3");
    else if (random(2) < 1)
        sound_play("so_bowrelease4");
    else
        sound_play("so_bowrelease5");
}

void objtowerarrow::step() {
    const bool paused = gs().heawen != 0;
    scr_find_depth(*this);
    if (!paused && shadowrange > 0) shadowrange -= sink_per_step;
    if (shadowrange <= grounded_at) {
        destroy_self();
        return;
    }
    // A pause zeroes the speed, so it is set anew in each step; the height is held meanwhile too.
    speed = paused ? 0 : flight_speed;
}

void objtowerarrow::outside_room() { destroy_self(); }

void objtowerarrow::draw() {
    if (sprite_index)
        draw_sprite_ext(*sprite_index, 0, x, y + shadowrange, 1, 1, image_angle, black, shadow_alpha);
    draw_self();
}

namespace {
const Registrar<objtowerarrow> registered("objtowerarrow", [](TypeBuilder<objtowerarrow>& t) {
    t.sprite("sprtowerarrow");
    t.var("shadowrange", &objtowerarrow::shadowrange);
});
}  // namespace

}  // namespace cinder
