#include "defences/objbarikada.hpp"

#include <array>
#include <type_traits>

#include "defences/defencekit.hpp"
#include "effects/objdirtsplash.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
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
constexpr double start_zivot = 10;
constexpr double createtime_cap = 35;
constexpr double young_below = 31;  // until then a tree or prop refuses it; from then on it pushes it off
constexpr int build_dust = 10, wear_dust = 3, fall_dust = 10;
constexpr double fall_dust_w = 10, fall_dust_h = 30;  // the box of the fall's dust, in every facing
constexpr double unit_push = 5, scenery_push = 6;
constexpr double tie_jump_die =
    3;  // a barricade on the very spot of its own kind hops 1 px right, chance 1/3
constexpr double shadow_drop = 5, shadow_alpha = 0.5;

// The damage look: the overlay frame shown at or below each hit-point mark, worst last.
constexpr std::array<double, 3> damage_marks = {7, 4, 2};

struct Facing {
    const char* sprite;
    const char* damage;
    double dust_w, dust_h;  // the box of the build and wear dust
};
constexpr std::array<Facing, 4> facings = {{{"sprbarikada0", "sprbarikadadamage0", 10, 30},
                                            {"sprbarikada90", "sprbarikadadamage90", 40, 10},
                                            {"sprbarikada180", "sprbarikadadamage180", 10, 30},
                                            {"sprbarikada270", "sprbarikadadamage270", 40, 10}}};
const Facing& facing_of(int facing) { return facings[static_cast<size_t>(facing / 90) % 4]; }

const TypeRef no_build_zone("objnobuildzone");
const TypeRef dialog_player("objdialogplayer");
const TypeRef tower_type("objtower");
// The refusing partners that other units have not built yet.
const TypeRef target270("objterc270"), target315("objterc315");
const TypeRef guide("objstewart"), survivor_jack("objjack"), survivor_aldin("objaldin");

bool touches(const Instance& self, TypeId type) {
    return type >= 0 && world().place_meeting(self, self.x, self.y, type) != nullptr;
}

// A spot one of the refusing partners holds: tested again at creation, so that the tutorial hears of the
// refusal in the very step the player's key counted the barricade.
bool on_refusing_partner(const Instance& self) {
    for (TypeId t : {type_id<objobstacle1>(), type_id<objobstacle2>(), type_id<objobstacle3>(),
                     type_id<objobstacle4>(), type_id<objtorch>()})
        if (touches(self, t)) return true;
    for (const TypeRef* r : {&target270, &target315, &guide, &survivor_jack, &survivor_aldin, &no_build_zone})
        if (touches(self, r->id())) return true;
    return false;
}

bool on_tree_or_prop(const Instance& self) {
    World& w = world();
    return w.place_meeting(self, self.x, self.y, type_id<objstrom>()) ||
           w.place_meeting(self, self.x, self.y, type_id<objdesertprop1>()) ||
           w.place_meeting(self, self.x, self.y, type_id<objprop1>()) ||
           w.place_meeting(self, self.x, self.y, type_id<objprop2>());
}
}  // namespace

const char* barricade_sprite(int facing) { return facing_of(facing).sprite; }

bool Barricade::young() const { return createtime < young_below; }

bool Barricade::on_no_build_zone() const {
    return count(no_build_zone) > 0 && world().place_meeting(*this, x, y, no_build_zone.id());
}

void Barricade::dust(int n, double half_w, double half_h) {
    for (int k = 0; k < n; ++k) {
        const double px = random_range(x - half_w, x + half_w);
        const double py = random_range(y - half_h, y + half_h);
        instance_create<objdirtsplash>(px, py);
    }
}

void Barricade::create() {
    GameState& g = gs();
    zivot = start_zivot;
    // The south barricade alone goes down silently on a tree or prop (which refuses it a moment later).
    const bool quiet = on_no_build_zone() || (facing() == 270 && on_tree_or_prop(*this));
    if (!quiet) {
        if (g.dialog != story_start) sound_play("so_buildsound");
        dust(build_dust, facing_of(facing()).dust_w, facing_of(facing()).dust_h);
    }
    g.barricades += 1;
    g.lastbarricades += 1;
    createtime = 0;
    const bool by_tree_or_prop = on_tree_or_prop(*this);
    if (by_tree_or_prop || on_refusing_partner(*this)) {
        if (Instance* d = first(dialog_player)) d->set_var("bbuild", Value(-1.0));
        refuse(by_tree_or_prop);
    }
}

void Barricade::step() {
    scr_find_depth(*this);
    if (createtime < createtime_cap && gs().heawen == 0) createtime += 1;
    if (zivot < 1) destroy_self();
}

void Barricade::destroy() {
    GameState& g = gs();
    sound_play("so_cratedeath");
    g.barricadesdestroyed += 1;
    g.lastbarricadesdestroyed += 1;
    if (!on_no_build_zone()) dust(fall_dust, fall_dust_w, fall_dust_h);
}

void Barricade::draw() {
    if (!sprite_index) return;
    if (gs().shadowsq > 0)
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, black, shadow_alpha);
    draw_self();
    int worst = -1;
    for (size_t k = 0; k < damage_marks.size(); ++k)
        if (zivot <= damage_marks[k]) worst = static_cast<int>(k);
    if (worst >= 0)
        draw_sprite_ext(facing_of(facing()).damage, worst, x, y, image_xscale, image_yscale, image_angle,
                        untinted, image_alpha);
}

void Barricade::worn_by(objzombie& zombie) {
    zombie.chodim = 0;  // it stands and attacks; neither side heeds the pause here
    if (zombie.zranimbarikadu != 1) return;
    zivot -= 1;
    play_crate_bash();
    dust(wear_dust, facing_of(facing()).dust_w, facing_of(facing()).dust_h);
    zombie.zranimbarikadu = 0;
}

void Barricade::refuse(bool by_tree_or_prop) {
    GameState& g = gs();
    destroy_self();  // the fall runs in full first: its sound, its counts and its dust
    g.barricades -= 1;
    g.barricadesdestroyed -= 1;
    if (by_tree_or_prop) {
        g.lastbarricades -= 1;
        g.lastbarricadesdestroyed -= 1;
    }
    if (objplayer* p = first<objplayer>()) p->refund_barricade();
    sound_stop("so_cratedeath");
    sound_stop("so_buildsound");
    sound_play("so_error");
}

void Barricade::push_off(const Instance& partner, double k) { push_apart(*this, partner, k); }

namespace {
template <class T, class U>
void refused_by(T& self, U&) {
    self.refuse(false);
}

template <class T>
void refused_by_named(T& self, Instance&) {
    self.refuse(false);
}

// The zone also tells the tutorial that the barricade it counted did not stand.
template <class T>
void refused_by_zone(T& self, Instance&) {
    if (Instance* d = first(dialog_player)) d->set_var("bbuild", Value(-1.0));
    self.refuse(false);
}

template <class T, class U>
void tree_or_prop(T& self, U& other) {
    if (self.young())
        self.refuse(true);
    else
        self.push_off(other, scenery_push);
}

template <class T>
void worn(T& self, objzombie& zombie) {
    self.worn_by(zombie);
}

template <class T, class U>
void pushed_by_barricade(T& self, U& other) {
    self.push_off(other, unit_push);
}

// Two of one kind on the very same spot part: one hops aside now and then, and the push does the rest.
template <class T>
void pushed_by_own_kind(T& self, T& other) {
    if (self.x == other.x && self.y == other.y && random(tie_jump_die) < 1) self.x += 1;
    self.push_off(other, unit_push);
}

template <class T>
void pushed_by_tower(T& self, Instance& tower) {
    self.push_off(tower, unit_push);
}

template <class T>
void describe(TypeBuilder<T>& t, int facing) {
    t.sprite(facing_of(facing).sprite);
    t.var("zivot", static_cast<double T::*>(&Barricade::zivot));
    t.var("createtime", static_cast<double T::*>(&Barricade::createtime));
    // Refusals first: a barricade taken back is worn by no zombie.
    t.collide(&refused_by<T, objobstacle1>);
    t.collide(&refused_by<T, objobstacle2>);
    t.collide(&refused_by<T, objobstacle3>);
    t.collide(&refused_by<T, objobstacle4>);
    t.collide(&refused_by<T, objtorch>);
    for (const TypeRef* r : {&target270, &target315, &guide, &survivor_jack, &survivor_aldin})
        t.collide(*r, &refused_by_named<T>);
    t.collide(no_build_zone, &refused_by_zone<T>);
    t.collide(&tree_or_prop<T, objstrom>);
    t.collide(&tree_or_prop<T, objdesertprop1>);
    t.collide(&tree_or_prop<T, objprop1>);
    t.collide(&tree_or_prop<T, objprop2>);
    t.collide(&worn<T>);
    if constexpr (!std::is_same_v<T, objbarikada0>) t.collide(&pushed_by_barricade<T, objbarikada0>);
    if constexpr (!std::is_same_v<T, objbarikada90>) t.collide(&pushed_by_barricade<T, objbarikada90>);
    if constexpr (!std::is_same_v<T, objbarikada180>) t.collide(&pushed_by_barricade<T, objbarikada180>);
    if constexpr (!std::is_same_v<T, objbarikada270>) t.collide(&pushed_by_barricade<T, objbarikada270>);
    t.collide(&pushed_by_own_kind<T>);
    t.collide(tower_type, &pushed_by_tower<T>);
}

const Registrar<objbarikada0> reg0("objbarikada0", [](TypeBuilder<objbarikada0>& t) { describe(t, 0); });
const Registrar<objbarikada90> reg90("objbarikada90", [](TypeBuilder<objbarikada90>& t) { describe(t, 90); });
const Registrar<objbarikada180> reg180("objbarikada180",
                                       [](TypeBuilder<objbarikada180>& t) { describe(t, 180); });
const Registrar<objbarikada270> reg270("objbarikada270",
                                       [](TypeBuilder<objbarikada270>& t) { describe(t, 270); });
}  // namespace

}  // namespace cinder
