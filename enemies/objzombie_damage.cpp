// The damage a zombie takes from each bullet kind, the pet's bite, its push-offs, and its death with the
// kill's experience, gold and corpse.
#include <array>

#include "defences/objbarikada.hpp"
#include "defences/objmina.hpp"
#include "defences/objpet.hpp"
#include "defences/objtower.hpp"
#include "defences/objtowerarrow.hpp"
#include "effects/objbloodysplash.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objcorpses.hpp"
#include "enemies/objpesak.hpp"
#include "enemies/objwoundcollider.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
// Hit points a bullet of each weapon kind takes: base + random(spread).
struct Hurt {
    double base, spread;
};
// Indexed by B::weapon, so the rows must keep the order of those constants. Row 2, for example,
// takes 55 plus a roll of up to 30.
constexpr std::array<Hurt, kulka_weapons> bullet_hurt = {{{20, 5}, {40, 10}, {55, 30}, {100, 150}, {30, 10}}};

constexpr double pet_reach = 75;
constexpr double pet_bite_spread = 8;
constexpr double splash_spread = 20, splash_offset = 10;

template <class B>
void collision_bullet(objzombie& self, B& bullet) {
    const Hurt& h = bullet_hurt[B::weapon];
    // Only lowers the hit points. The zombie stays until an unpaused step finds zivot below 1 and
    // sets cyklus, after which end_step removes it and pays the rewards.
    self.zivot -= h.base + random(h.spread);
    bullet.destroy_self();  // used up on the first zombie that takes it
}

// A mine marks the zombie dying at once, whatever its hit points, and is spent on it.
void collision_mine(objzombie& self, objmina& mine) {
    GameState& g = gs();
    self.cyklus = 1;
    g.landminekills += 1;
    g.lastlandminekills += 1;
    mine.destroy_self();
}

// The barricade takes the contact before the zombie's push parts them, whichever of the two handles it first:
// its own handler then finds the bite already taken in this step.
template <class B>
void collision_barricade(objzombie& self, B& barricade) {
    barricade.worn_by(self);
    self.push_off(barricade);
}

// A tower's arrow takes the wave number and a roll of the chosen tower kind's level, and is used up.
void collision_arrow(objzombie& self, objtowerarrow& arrow) {
    const GameState& g = gs();
    self.zivot -= g.vlna;
    if (g.tower == 1)
        self.zivot -= random(g.tower1level);
    else if (g.tower == 2)
        self.zivot -= random(g.tower2level);
    arrow.destroy_self();
}

// A foot soldier's blow: twice the wave in hit points, and the blow is used up.
void collision_blow(objzombie& self, objwoundcollider& blow) {
    self.zivot -= 2 * gs().vlna;
    blow.destroy_self();
}

template <class Partner>
void collision_pushoff(objzombie& self, Partner& other) {
    self.push_off(other);
}

// Which side of the pet the zombie lies on, as the pet's attack facing needs it.
bool on_side(const Instance& zombie, const Instance& pet, int facing) {
    // y grows downward, so facing 90 is up and needs the smaller y. The comparisons are strict: a
    // zombie exactly level with the pet on the tested axis counts as on neither side.
    switch (facing) {
        case 0:
            return zombie.x > pet.x;
        case 180:
            return zombie.x < pet.x;
        case 90:
            return zombie.y < pet.y;
        default:
            return zombie.y > pet.y;
    }
}
}  // namespace

void objzombie::pet_bite() {
    const GameState& g = gs();
    if (g.heawen != 0 || g.pet <= 0) return;
    objpet* pet = first<objpet>();
    if (!pet || pet->canwound != 1) return;
    const PetSprite a = pet_attack_of(pet->sprite_name());
    if (a.kind == 0) return;
    if (gap_to<objpet>(*this) >= pet_reach || !on_side(*this, *pet, a.facing)) return;
    const double dx = random(splash_spread);
    const double dy = random(splash_spread);
    instance_create<objbloodysplash>(x - splash_offset + dx, y - splash_offset + dy);
    zivot -= 2 * (a.kind == 1 ? g.pet1level : g.pet2level) + random(pet_bite_spread);
    pet->canwound = 0;
    if (random(1) >= 0.5)
        sound_play("so_petwound1");
    else if (random(1) >= 0.5)
        sound_play("so_petwound2");
    else
        sound_play("so_petwound3");
}

void objzombie::end_step() {
    pet_bite();
    if (cyklus == 1) die_with_rewards();  // also while paused
}

void objzombie::die_with_rewards() {
    destroy_self();
    pay_kill_reward(true);
    if (mob == 0)
        instance_create<objzombiedeath>(x, y);
    else
        instance_create<objorcdeath>(x, y);
}

void register_zombie_collisions(TypeBuilder<objzombie>& t) {
    for_each_kulka_type([&]<class B>() { t.collide(&collision_bullet<B>); });
    t.collide(&collision_pushoff<objbarrier>);
    t.collide(&collision_pushoff<objzombie>);
    t.collide(&collision_pushoff<objtorch>);
    t.collide(&collision_pushoff<objobstacle1>);
    t.collide(&collision_pushoff<objdesertprop1>);
    t.collide(&collision_pushoff<objprop1>);
    t.collide(&collision_pushoff<objprop2>);
    t.collide(&collision_pushoff<objstrom>);
    t.collide(&collision_barricade<objbarikada270>);
    t.collide(&collision_barricade<objbarikada180>);
    t.collide(&collision_barricade<objbarikada90>);
    t.collide(&collision_barricade<objbarikada0>);
    t.collide(&collision_mine);
    t.collide(&collision_pushoff<objtower>);
    t.collide(&collision_pushoff<objpet>);
    t.collide(&collision_arrow);
    t.collide(&collision_pushoff<objpesak>);
    t.collide(&collision_blow);
}

namespace {
const Registrar<objzombie> registered("objzombie", [](TypeBuilder<objzombie>& t) {
    t.sprite("ghulwalk270")
        .preloads("allhphud", "objzombiedeath", "objorcdeath", "objbloodysplash", "objbloodbox");
    // choose_sprite picks among these 2 * 2 * 4 = 16 names at run time, so each one is preloaded,
    // not just the starting sprite.
    for (bool orc : {false, true})
        for (bool walking : {false, true})
            for (int facing : {0, 90, 180, 270}) t.preloads(zombie_sprite(orc, walking, facing));
    // Registered names let other code reach the fields through get_var and set_var, as pet_bite
    // does with canwound.
    t.var("zivot", &objzombie::zivot);
    t.var("maxzivot", &objzombie::maxzivot);
    t.var("mob", &objzombie::mob);
    t.var("chodim", &objzombie::chodim);
    t.var("zranimbarikadu", &objzombie::zranimbarikadu);
    t.var("uzmuzu", &objzombie::uzmuzu);
    t.var("muzuzranit", &objzombie::muzuzranit);
    t.var("cyklus", &objzombie::cyklus);
    t.var("pozice", &objzombie::pozice);
    t.var("jehopozice", &objzombie::jehopozice);
    t.var("pozicey", &objzombie::pozicey);
    t.var("jehopozicey", &objzombie::jehopozicey);
    register_zombie_collisions(t);
});
}  // namespace

}  // namespace cinder
