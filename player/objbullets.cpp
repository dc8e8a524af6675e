#include "player/objbullets.hpp"

#include <array>

#include "game/equipment.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/geometry.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "player/objzamireni.hpp"

namespace cinder {

namespace {
// Offsets from the bullet's creation point, by facing 0, 90, 180, 270.
struct Facing {
    double dust_dx, dust_dy;
    TypeRef spark;
};
const std::array<Facing, kulka_facings> facings = {{
    {30, 0, TypeRef("objshotpart0")},
    {0, -46, TypeRef("objshotpart90")},
    {-86, -7, TypeRef("objshotpart180")},
    {-6, 35, TypeRef("objshotpart270")},
}};
const TypeRef dirt_type("objdirtpart");
const TypeRef bardin1_type("objbardinscene1"), bardin2_type("objbardinscene2"),
    shooter2_type("objplayerscene2");
// Trees and solid props stop a bullet.
const std::array<TypeRef, 4> stopper_types = {TypeRef("objstrom"), TypeRef("objdesertprop1"),
                                              TypeRef("objprop1"), TypeRef("objprop2")};

constexpr double effects_dust_above = 0, effects_sparks_above = 1;

const Weapon& kind_of(int weapon) { return weapons()[static_cast<size_t>(weapon)]; }
const Facing& facing_of(int facing) { return facings[static_cast<size_t>(facing / 90)]; }
}  // namespace

const char* kulka_type_name(int weapon, int facing) {
    if (weapon < 0 || weapon >= kulka_weapons || facing < 0 || facing >= 360 || facing % 90 != 0)
        return nullptr;
    return weapons()[static_cast<size_t>(weapon)].bullet[static_cast<size_t>(facing / 90)].name().c_str();
}

void PlayerBullet::create() {
    const Weapon& k = kind_of(weapon_);
    const Facing& f = facing_of(facing_);
    const GameState& g = gs();
    direction = wrap_degrees(facing_ + random_range(-k.spread, k.spread));
    if (g.effectsq > effects_dust_above)
        for (int n = 0; n < k.dust; ++n) instance_create(dirt_type, x + f.dust_dx, y + f.dust_dy);
    if (g.effectsq > effects_sparks_above)
        for (int n = 0; n < k.sparks; ++n) instance_create(f.spark, x, y);
    // A live target replaces the spread: the bullet flies straight at it (each carnager pellet at its own
    // point around it), and never turns again.
    if (const objzamireni* z = first<objzamireni>(); z && g.heawen == 0 && z->pouzito == 0) {
        double ax = z->x, ay = z->y;
        if (k.aim_scatter > 0) {
            ax += random_range(-k.aim_scatter, k.aim_scatter);
            ay += random_range(-k.aim_scatter, k.aim_scatter);
        }
        direction = point_direction(x, y, ax, ay);
    }
    speed = k.speed_low < k.speed_high ? random_range(k.speed_low, k.speed_high) : k.speed_low;
    // Turned and placed in depth at once too, so that its first drawing, before its first step, is right.
    image_angle = direction;
    scr_find_depth(*this);
}

bool PlayerBullet::keeps_cutscene_speed() const {
    if (weapon_ != 0) return false;
    if (facing_ == 90) return count(bardin1_type) > 0 || count(bardin2_type) > 0;
    if (facing_ == 180) return count(shooter2_type) > 0;
    return false;
}

void PlayerBullet::step() {
    if (count(player_death_type) > 0) {
        destroy_self();
        return;
    }
    scr_find_depth(*this);
    image_angle = direction;
    if (keeps_cutscene_speed()) return;
    speed = gs().heawen == 0 ? kind_of(weapon_).running_speed : 0;
}

void PlayerBullet::end_step() {
    // Trees and solid props stop a bullet where the step's motion left it, as a collision would.
    for (const TypeRef& t : stopper_types)
        if (count(t) > 0 && world().place_meeting(*this, x, y, t.id())) {
            destroy_self();
            return;
        }
}

void PlayerBullet::outside_room() { destroy_self(); }

void PlayerBullet::draw() { scr_draw_kulkashadow(*this); }

namespace {
const bool registered = [] {
    for_each_kulka_type([]<class B>() {
        const Registrar<B> r(kulka_type_name(B::weapon, B::facing_angle), [](TypeBuilder<B>& t) {
            t.sprite(kind_of(B::weapon).bullet_sprite)
                .preloads(dirt_type.name(), facing_of(B::facing_angle).spark.name());
        });
    });
    return true;
}();
}  // namespace

}  // namespace cinder
