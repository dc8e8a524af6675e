// The damage a zombie takes from each bullet kind, the pet's bite, its push-offs, and its death with the
// kill's experience, gold and corpse.
#include <array>

#include "effects/objbloodysplash.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objcorpses.hpp"
#include "enemies/objzombie.hpp"
#include "frontend/gamestate.hpp"
#include "frontend/sound.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "story/objobstacles.hpp"
#include "story/objprops.hpp"
#include "story/objstrom.hpp"
#include "story/objtorch.hpp"

namespace cinder {

namespace {
// Hit points a bullet of each weapon kind takes: base + random(spread).
struct Hurt {
    double base, spread;
};
// Indexed by B::weapon, so the rows must keep the order of those constants. Row 2, for example,
// takes 55 plus a roll of up to 30.
constexpr std::array<Hurt, kulka_weapons> bullet_hurt = {{{20, 5}, {40, 10}, {55, 30}, {100, 150}, {30, 10}}};

constexpr double max_paid_level = 50;                             // from this level kills pay no experience
constexpr std::array<double, 4> exp_wave_steps = {4, 9, 14, 19};  // one more point beyond each
constexpr double gold_base = 2;
constexpr int gold_dice = 4;  // each die of 2 adds one more

constexpr double pet_reach = 75;
constexpr double pet_bite_spread = 8;
constexpr double splash_spread = 20, splash_offset = 10;

// Reached by name, so pet_bite has to check known() before it uses the id.
const TypeRef pet_type("objpet");

struct PetAttack {
    const char* sprite;
    int facing;
    bool bear;
};
// The bear's attack sprites first, then the wolf's, in the order they are compared.
constexpr std::array<PetAttack, 8> pet_attacks = {{
    {"bearattack0", 0, true},
    {"bearattack180", 180, true},
    {"bearattack90", 90, true},
    {"bearattack270", 270, true},
    {"vlkattack0", 0, false},
    {"vlkattack180", 180, false},
    {"vlkattack90", 90, false},
    {"vlkattack270", 270, false},
}};

template <class B>
void collision_bullet(objzombie& self, B& bullet) {
    const Hurt& h = bullet_hurt[B::weapon];
    // Only lowers the hit points. The zombie stays until an unpaused step finds zivot below 1 and
    // sets cyklus, after which end_step removes it and pays the rewards.
    self.zivot -= h.base + random(h.spread);
    bullet.destroy_self();  // used up on the first zombie that takes it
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

// Each zombie tests the pet from its own end step, and the pet's canwound is the token they share.
// The first zombie in reach on the attacked side takes the bite and clears it, so no other is
// bitten until canwound is 1 again.
void objzombie::pet_bite() {
    const GameState& g = gs();
    if (!pet_type.known() || g.heawen != 0 || g.pet <= 0) return;
    Instance* pet = world().first(pet_type.id());
    if (!pet) return;
    Value canwound;
    if (!pet->get_var("canwound", canwound) || canwound.num != 1) return;
    const std::string shown = pet->sprite_name();
    for (const PetAttack& a : pet_attacks) {
        if (shown != a.sprite) continue;
        // Each sprite is listed once, so a miss here ends without a bite and leaves canwound set
        // for another zombie.
        if (world().gap(*this, pet_type.id()) >= pet_reach || !on_side(*this, *pet, a.facing)) continue;
        instance_create<objbloodysplash>(x - splash_offset + random(splash_spread),
                                         y - splash_offset + random(splash_spread));
        // At level 3 the bite takes 2 * 3 = 6 points plus a roll of up to 8.
        zivot -= 2 * (a.bear ? g.pet1level : g.pet2level) + random(pet_bite_spread);
        pet->set_var("canwound", Value(0.0));
        // The second roll is a fresh one, so the sounds come at a half, a quarter and a quarter.
        if (random(1) >= 0.5)
            sound_play("so_petwound1");
        else if (random(1) >= 0.5)
            sound_play("so_petwound2");
        else
            sound_play("so_petwound3");
        return;
    }
}

void objzombie::end_step() {
    pet_bite();
    if (cyklus == 1) die_with_rewards();  // also while paused
}

void objzombie::die_with_rewards() {
    GameState& g = gs();
    // mob, x and y are still read below, so the object must outlive this call.
    destroy_self();
    if (g.level < max_paid_level) {
        // A kill in wave 12 pays 3 points: 1, and one more each for passing 4 and 9. From wave 20
        // on it pays the full 5.
        g.expe += 1;
        for (double w : exp_wave_steps)
            if (g.vlna > w) g.expe += 1;
    }
    // Gold has no level limit: 2 to 6 a kill, added to both counters alike so that they stay in
    // step.
    g.penize += gold_base;
    g.lastgoldacquired += gold_base;
    for (int k = 0; k < gold_dice; ++k)
        if (die(2)) {
            g.penize += 1;
            g.lastgoldacquired += 1;
        }
    if (mob == 0)
        instance_create<objzombiedeath>(x, y);
    else
        instance_create<objorcdeath>(x, y);
}

void register_zombie_collisions(TypeBuilder<objzombie>& t) {
    for_each_kulka_type([&]<class B>() { t.collide(&collision_bullet<B>); });
    t.collide(&collision_pushoff<objbarrier>);
    // Its own type is listed too, or zombies that overlap would stay so.
    t.collide(&collision_pushoff<objzombie>);
    t.collide(&collision_pushoff<objtorch>);
    t.collide(&collision_pushoff<objobstacle1>);
    t.collide(&collision_pushoff<objdesertprop1>);
    t.collide(&collision_pushoff<objprop1>);
    t.collide(&collision_pushoff<objprop2>);
    t.collide(&collision_pushoff<objstrom>);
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
