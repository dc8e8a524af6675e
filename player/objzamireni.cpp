/*
 * Keeps a crosshair over the nearest autoaim target for as long as it touches an objaimtexture,
 * spinning all the while. Losing that touch sets pouzito for good, and from then on each running
 * step fades it until it destroys itself; a pause halts all of this.
 */
#include "player/objzamireni.hpp"

#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objaimtexture.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.65;
constexpr double crosshair_scale = 0.2;
constexpr double spin = 5;  // degrees a running step
constexpr double fade = 0.05;
constexpr double gone_alpha = 0.01;
}  // namespace

void objzamireni::create() {
    pouzito = 0;
    // Picks the turning direction, 0 or 1, once for the crosshair's life.
    chod = irandom(1);
    image_alpha = start_alpha;
    image_xscale = image_yscale = crosshair_scale;
}

void objzamireni::step() {
    const GameState& g = gs();
    if (g.autoaiming == 1 && g.heawen == 0) {
        const TypeInfo* target = types().find(autoaim_target_type());
        // The count guarantees that nearest() has an instance to find, as z is used untested.
        if (target && world().count(target->id) > 0) {
            // A released crosshair still inside the cone keeps following, but never becomes live again.
            if (place_meeting<objaimtexture>(*this, x, y)) {
                const Instance* z = world().nearest(target->id, x, y);
                x = z->x;
                y = z->y - zamireni_lift;
            } else {
                pouzito = 1;
            }
        }
    }
    if (g.heawen == 0) {
        image_angle += chod == 0 ? -spin : spin;  // angles turn counterclockwise
        // Fading starts in the very step that sets pouzito: from 0.65 at 0.05 a step, the
        // crosshair is gone after 13.
        if (pouzito == 1) image_alpha -= fade;
        if (image_alpha < gone_alpha) destroy_self();
    }
}

namespace {
const Registrar<objzamireni> registered("objzamireni", [](TypeBuilder<objzamireni>& t) {
    t.sprite("spraimcrosshair").depth(crosshair_depth);
    t.var("pouzito", &objzamireni::pouzito);
    t.var("chod", &objzamireni::chod);
});
}  // namespace

}  // namespace cinder
