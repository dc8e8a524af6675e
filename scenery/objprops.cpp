/*
 * Rolls, sorts and shadows the room's props. In `create` a prop takes its depth through
 * `scr_find_depth`, and in `draw` it picks how its shadow is cast: by shadow quality, through
 * `scr_draw_shadow`, or by hand for the wagon. The registrars at the end tie each class to its
 * name and sprite.
 */
#include "scenery/objprops.hpp"

#include "game/colours.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {

namespace {
constexpr double desert_scale_min = 0.8, desert_scale_spread = 0.3;
constexpr double wagon_shadow_drop = 6, wagon_shadow_alpha = 0.5;
}  // namespace

void objdesertprop1::create() {
    image_speed = 0;
    // One roll feeds both axes, so the prop keeps its proportions: a roll of 0.15 gives 0.95 on
    // each, within 0.8 to 1.1.
    image_xscale = image_yscale = desert_scale_min + random(desert_scale_spread);
    if (random(2) < 1) image_xscale = -image_xscale;
    scr_find_depth(*this);
}

void objdesertprop1::draw() { draw_shadow_at_high_quality(*this); }

void objhrob::create() { scr_find_depth(*this); }

void objhrobkriz::create() { scr_find_depth(*this); }

void objhrobkriz::draw() { scr_draw_shadow(*this); }

void objrozbityvuz::draw() {
    // The shadow is the same frame in half-transparent black, 6 px lower. It goes down before
    // `draw_self` so the wagon covers it, and is skipped when there is no sprite to dereference.
    if (sprite_index)
        draw_sprite_ext(*sprite_index, image_index, x, y + wagon_shadow_drop, image_xscale, image_yscale,
                        image_angle, black, wagon_shadow_alpha);
    draw_self();
}

namespace {
const Registrar<objdesertprop1> desert("objdesertprop1", [](TypeBuilder<objdesertprop1>& t) {
    t.sprite("sprdesertprop1").solid();
});
const Registrar<objprop1> prop1("objprop1", [](TypeBuilder<objprop1>& t) { t.sprite("sprprop1").solid(); });
const Registrar<objprop2> prop2("objprop2", [](TypeBuilder<objprop2>& t) { t.sprite("sprprop2").solid(); });
const Registrar<objhrob> grave("objhrob", [](TypeBuilder<objhrob>& t) { t.sprite("sprhrob"); });
const Registrar<objhrobkriz> cross("objhrobkriz",
                                   [](TypeBuilder<objhrobkriz>& t) { t.sprite("sprhrobkriz"); });
const Registrar<objrozbityvuz> wagon("objrozbityvuz",
                                     [](TypeBuilder<objrozbityvuz>& t) { t.sprite("sprrozbityvuz"); });
}  // namespace

}  // namespace cinder
