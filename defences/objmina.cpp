/*
 * Lays a mine, keeps it apart from its neighbours and turns its removal into a blast. Creation
 * tests once for the partners that refuse a mine, and the collision handlers registered at the end
 * catch them later; both routes lead to refuse, which pays the mine back and destroys it. The
 * destroy handler makes the whole show whatever removed the mine, except on the no-build zone.
 * Softer partners such as props, trees and towers only push it aside.
 */
#include "defences/objmina.hpp"

#include "defences/objbarikada.hpp"
#include "effects/objdirtsplash.hpp"
#include "effects/objkrevzminy.hpp"
#include "effects/objminaboom.hpp"
#include "effects/objminalight.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
constexpr double mine_scale = 0.8;
constexpr int laid_dust = 3;
constexpr int blast_dust = 15, blast_sprays = 6;
constexpr double blast_dust_reach = 60, blast_spray_reach = 5;
constexpr double unit_push = 5, scenery_push = 6;
constexpr double tie_jump_die = 3;  // a mine on the very spot of another hops 1 px right, chance 1/3
constexpr double shadow_drop = 4, shadow_alpha = 0.5;

const TypeRef no_build_zone("objnobuildzone");
const TypeRef dialog_player("objdialogplayer");
const TypeRef tower_type("objtower");
const TypeRef target270("objterc270"), target315("objterc315");
const TypeRef guide("objstewart"), survivor_jack("objjack"), survivor_aldin("objaldin");
}  // namespace

bool objmina::on_no_build_zone() const {
    return count(no_build_zone) > 0 && world().place_meeting(*this, x, y, no_build_zone.id());
}

// A spot one of the refusing partners holds: tested again at creation, so that the tutorial hears of the
// refusal in the very step the player's key counted the mine.
bool objmina::on_refusing_partner() const {
    // A negative id stands for no type, so it counts as not touching and is never handed to
    // place_meeting.
    const auto touches = [&](TypeId t) { return t >= 0 && world().place_meeting(*this, x, y, t) != nullptr; };
    for (TypeId t :
         {type_id<objobstacle1>(), type_id<objobstacle2>(), type_id<objobstacle3>(), type_id<objobstacle4>()})
        if (touches(t)) return true;
    // The registrar's loop below holds the same six references. A partner added to one list alone
    // would be refused on one route only, either at creation or on a later collision.
    for (const TypeRef* r : {&target270, &target315, &guide, &survivor_jack, &survivor_aldin, &no_build_zone})
        if (touches(r->id())) return true;
    return false;
}

void objmina::create() {
    image_xscale = image_yscale = mine_scale;
    scr_findminedepth(*this);
    if (!on_no_build_zone()) {  // on the zone it is laid without a sound or dust
        sound_play("so_mineput");
        for (int k = 0; k < laid_dust; ++k) instance_create<objdirtsplash>(x, y);
    }
    // This comes last because refuse stops so_mineput: the sound must have started by then, or it
    // would play on after the refusal.
    if (on_refusing_partner()) refuse();
}

// The pushes and the hop off another mine change the position, so the depth found at creation
// would go stale.
void objmina::end_step() { scr_findminedepth(*this); }

void objmina::destroy() {
    if (on_no_build_zone()) return;
    instance_create<objminaboom>(x, y);
    instance_create<objminalight>(x, y);
    for (int k = 0; k < blast_dust; ++k) {
        // The two axes are drawn separately, so the dust fills a square 120 px wide about the
        // mine, while the sprays below stay within one of 10 px.
        const double px = random_range(x - blast_dust_reach, x + blast_dust_reach);
        const double py = random_range(y - blast_dust_reach, y + blast_dust_reach);
        instance_create<objdirtsplash>(px, py);
    }
    for (int k = 0; k < blast_sprays; ++k) {
        const double px = random_range(x - blast_spray_reach, x + blast_spray_reach);
        const double py = random_range(y - blast_spray_reach, y + blast_spray_reach);
        instance_create<objkrevzminy>(px, py);
    }
    sound_play("so_landmineexplosion");
}

void objmina::draw() {
    // The shadow dereferences the sprite, so a mine without one has to leave before it.
    if (!sprite_index) return;
    if (gs().shadowsq > 0)
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, black, shadow_alpha);
    draw_self();
}

void objmina::refuse() {
    // Both receivers are optional: without a dialog or a player the mine is still destroyed and
    // the error still sounds.
    if (Instance* d = first(dialog_player)) d->set_var("mbuild", Value(-1.0));
    if (objplayer* p = first<objplayer>()) p->refund_mine();
    destroy_self();            // the blast shows in full, off the no-build zone
    sound_stop("so_mineput");  // the blast's sound plays on
    sound_play("so_error");
}

void objmina::push_off(const Instance& partner, double k) { push_apart(*this, partner, k); }

namespace {
template <class U>
void refused_by(objmina& self, U&) {
    self.refuse();
}

// Partners known here only by their type's name have no class to fill the template above, so they
// arrive as plain instances.
void refused_by_named(objmina& self, Instance&) { self.refuse(); }

template <class U>
void pushed_by_scenery(objmina& self, U& other) {
    self.push_off(other, scenery_push);
}

void pushed_by_tower(objmina& self, Instance& tower) { self.push_off(tower, unit_push); }

// Two mines on the very same spot part: the push first, then now and then a hop aside.
void pushed_by_mine(objmina& self, objmina& other) {
    self.push_off(other, unit_push);
    // On equal coordinates the push has moved nothing, and without the hop two stacked mines would
    // stay stacked. Once one has gone from x 200 to 201, the positions differ on x and the next
    // push can part them by 5 px.
    if (self.x == other.x && self.y == other.y && random(tie_jump_die) < 1) self.x += 1;
}

const Registrar<objmina> registered("objmina", [](TypeBuilder<objmina>& t) {
    t.sprite("sprmina");
    t.collide(&refused_by<objobstacle1>);
    t.collide(&refused_by<objobstacle2>);
    t.collide(&refused_by<objobstacle3>);
    t.collide(&refused_by<objobstacle4>);
    for (const TypeRef* r : {&target270, &target315, &guide, &survivor_jack, &survivor_aldin, &no_build_zone})
        t.collide(*r, &refused_by_named);
    t.collide(&pushed_by_mine);
    t.collide(&pushed_by_scenery<objtorch>);
    t.collide(&pushed_by_scenery<objbarikada0>);
    t.collide(&pushed_by_scenery<objbarikada90>);
    t.collide(&pushed_by_scenery<objbarikada180>);
    t.collide(&pushed_by_scenery<objbarikada270>);
    t.collide(&pushed_by_scenery<objstrom>);
    t.collide(&pushed_by_scenery<objdesertprop1>);
    t.collide(&pushed_by_scenery<objprop1>);
    t.collide(&pushed_by_scenery<objprop2>);
    t.collide(tower_type, &pushed_by_tower);
});
}  // namespace

}  // namespace cinder
