/*
 * Keeps a treasure clear of bodies and scenery until it is collected, then pays. Partner types
 * known here push it through collision handlers, those reached by name through end_step, and both
 * routes end in push_off. The treasure holds no sum: pay reads goldikyy from the boss at that
 * moment, so gold added to the boss after the drop still counts. Touching the player and leaving
 * the room both lead to pay, though not while paused.
 */
#include "enemies/objpoklad.hpp"

#include <array>

#include "effects/objdirtsplash.hpp"
#include "enemies/objakolyta.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/geometry.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {

namespace {
constexpr double push_px = 6;
constexpr int dust_on_drop = 5, dust_on_pickup = 10;
constexpr double dust_dx = -3, dust_spread = 6;
constexpr double anim = 0.6, treasure_scale = 0.75;

// Partners of other units, reached by name and pushed off in the end step.
// DORMANT ZOMBIES (wire at merge): objdungeonzombie; the barricades come with the defences.
const std::array<TypeRef, 5> named_partners = {TypeRef("objdungeonzombie"), TypeRef("objbarikada0"),
                                               TypeRef("objbarikada90"), TypeRef("objbarikada180"),
                                               TypeRef("objbarikada270")};

void dust(const Instance& at, int n) {
    for (int k = 0; k < n; ++k) {
        // The offset of -3 serves both axes, so each puff lands within 3 px of the point on either
        // axis.
        const double dx = random(dust_spread);
        const double dy = random(dust_spread);
        instance_create<objdirtsplash>(at.x + dust_dx + dx, at.y + dust_dx + dy);
    }
}

template <class Partner>
void collision_pushoff(objpoklad& self, Partner& other) {
    self.push_off(other);
}
}  // namespace

void objpoklad::create() {
    dust(*this, dust_on_drop);
    image_speed = anim;
    image_xscale = image_yscale = treasure_scale;
}

void objpoklad::step() { scr_find_depth(*this); }

void objpoklad::end_step() {
    for (const TypeRef& t : named_partners) {
        // A name that is not known has no type to walk through and is skipped.
        if (!t.known()) continue;
        world().each(t.id(), [&](Instance& other) {
            // alive() keeps a treasure already paid out from being moved.
            if (alive() && shapes_overlap(shape(), other.shape())) push_off(other);
        });
    }
}

void objpoklad::push_off(const Instance& partner) {
    pozice = x;
    jehopozice = partner.x;
    pozicey = y;
    jehopozicey = partner.y;
    // The push is a fixed 6 px on each axis, away from the partner, and equal coordinates give
    // none. Dropped at the boss's x and 1 px lower, the treasure goes to 7 px below him, then 13,
    // until they no longer touch.
    if (pozice > jehopozice) x += push_px;
    if (pozice < jehopozice) x -= push_px;
    if (pozicey > jehopozicey) y += push_px;
    if (pozicey < jehopozicey) y -= push_px;
}

void objpoklad::pay() {
    dust(*this, dust_on_pickup);
    destroy_self();
    // With no boss left the treasure still vanishes with its sound, but penize gains nothing.
    if (const objakolyta* boss = first<objakolyta>()) gs().penize += boss->goldikyy;
    sound_play("so_receivegold");
}

void objpoklad::touched_player(objplayer&) {
    if (gs().heawen == 0) pay();
}

void objpoklad::outside_room() {
    if (gs().heawen == 0) pay();  // pushed out of the room, it pays all the same
}

void objpoklad::draw() { scr_draw_shadow(*this); }

namespace {
const Registrar<objpoklad> registered("objpoklad", [](TypeBuilder<objpoklad>& t) {
    t.sprite("sprpoklad").preloads("objdirtsplash");
    t.collide(&collision_pushoff<objakolyta>);
    t.collide(&collision_pushoff<objzombie>);
    t.collide(&collision_pushoff<objstrom>);
    t.collide(&collision_pushoff<objdesertprop1>);
    t.collide(&collision_pushoff<objprop1>);
    t.collide(&collision_pushoff<objprop2>);
    t.collide(&collision_pushoff<objobstacle5>);
    t.collide(&collision_pushoff<objbarrier>);
    t.collide(&objpoklad::touched_player);
    t.var("pozice", &objpoklad::pozice);
    t.var("jehopozice", &objpoklad::jehopozice);
    t.var("pozicey", &objpoklad::pozicey);
    t.var("jehopozicey", &objpoklad::jehopozicey);
});
}  // namespace

}  // namespace cinder
