// The player keeps out of the scenery, the people, the defences and the living zombies by pushing himself off
// what he touches; the partners take no part. The tutorial's quest trigger moves the story on.
#include "defences/objbarikada.hpp"
#include "defences/objpet.hpp"
#include "defences/objtower.hpp"
#include "effects/objquestacceptedeffect.hpp"
#include "enemies/objstationaryzombies.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
constexpr double scenery_push = 6;  // scenery, obstacles, the tutorial's people, targets, barrel and blockers
constexpr double unit_push = 5;     // zombies, barricades and towers
constexpr double pet_push = 3;

constexpr double bullet_barrier_until = 38;  // the tutorial's bullet barrier holds below this step
constexpr double blocker21_step = 21;
constexpr double quest_step = 3;  // the trigger moves the story on to this step from below it

}  // namespace

void objplayer::push_off(const Instance& partner, double k) {
    pozice = x;
    jehopozice = partner.x;
    pozicey = y;
    jehopozicey = partner.y;
    push_apart(*this, partner, k);
}

namespace {
template <class Partner>
void push_off_scenery(objplayer& self, Partner& other) {
    self.push_off(other, scenery_push);
}

template <class Partner>
void push_off_unit(objplayer& self, Partner& other) {
    self.push_off(other, unit_push);
}

void push_off_named_scenery(objplayer& self, Instance& other) { self.push_off(other, scenery_push); }
void push_off_pet(objplayer& self, objpet& pet) { self.push_off(pet, pet_push); }

// Once his death has begun the living zombies no longer move him; the training zombies push him too.
template <class Zombie>
void push_off_zombie(objplayer& self, Zombie& zombie) {
    if (count(player_death_type) == 0) self.push_off(zombie, unit_push);
}
// The story's blockers hold only at their own steps.
void push_off_bullet_barrier(objplayer& self, Instance& other) {
    if (gs().dialog < bullet_barrier_until) self.push_off(other, scenery_push);
}
void push_off_dia_blocker(objplayer& self, Instance& other) {
    Value dia;
    if (other.get_var("dia", dia) && gs().dialog == dia.num) self.push_off(other, scenery_push);
}
void push_off_blocker21(objplayer& self, Instance& other) {
    if (gs().dialog == blocker21_step) self.push_off(other, scenery_push);
}

void quest_triggered(objplayer&, Instance&) {
    GameState& g = gs();
    if (!(g.dialog < quest_step)) return;
    g.dialog = quest_step;
    instance_create<objquestacceptedeffect>(0, 0);  // it places itself at the left of the view
    sound_play("so_questcompleted");
}

}  // namespace

void register_player_collisions(TypeBuilder<objplayer>& t) {
    // Partners that other units build. Static here, not at namespace scope: the player's type registers from
    // another unit, possibly before this unit's own statics exist, and the pairs keep the references for
    // good.
    static const TypeRef bomb_barrel("objbombbarrel"), guide("objstewart"), survivor_jack("objjack"),
        survivor_aldin("objaldin"), target270("objterc270"), target315("objterc315");
    static const TypeRef bullet_barrier("objdodvacettri"), dia_blocker("objdiablocker"),
        blocker21("objblocker21");
    static const TypeRef quest_trigger("objquesttrigger");
    t.collide(&push_off_scenery<objstrom>);
    t.collide(&push_off_scenery<objdesertprop1>);
    t.collide(&push_off_scenery<objprop1>);
    t.collide(&push_off_scenery<objprop2>);
    for (const TypeRef* r : {&bomb_barrel, &guide, &survivor_jack, &survivor_aldin})
        t.collide(*r, &push_off_named_scenery);
    t.collide(&push_off_scenery<objobstacle1>);
    t.collide(&push_off_scenery<objobstacle2>);
    t.collide(&push_off_scenery<objobstacle3>);
    t.collide(&push_off_scenery<objobstacle4>);
    t.collide(&push_off_scenery<objobstacle5>);
    t.collide(&push_off_scenery<objbarrier>);
    t.collide(&push_off_scenery<objtorch>);
    for (const TypeRef* r : {&target270, &target315}) t.collide(*r, &push_off_named_scenery);
    t.collide(bullet_barrier, &push_off_bullet_barrier);
    t.collide(dia_blocker, &push_off_dia_blocker);
    t.collide(blocker21, &push_off_blocker21);
    t.collide(&push_off_zombie<objzombie>);
    t.collide(&push_off_zombie<objtrainzombie>);
    t.collide(&push_off_unit<objbarikada0>);
    t.collide(&push_off_unit<objbarikada90>);
    t.collide(&push_off_unit<objbarikada180>);
    t.collide(&push_off_unit<objbarikada270>);
    t.collide(&push_off_unit<objtower>);
    t.collide(&push_off_pet);
    t.collide(quest_trigger, &quest_triggered);
}

}  // namespace cinder
