// The player's bullets: five weapon kinds in four facings, twenty object types of one family. A bullet
// carries nothing of its own: every victim tells the weapon by the bullet's type and applies that type's
// damage.
#pragma once

#include "game/equipment.hpp"
#include "platform/instance.hpp"

namespace cinder {

inline constexpr int kulka_weapons = weapon_count;    // weapon kinds 0 to 4, as equipedweapon counts them
inline constexpr int kulka_facings = weapon_facings;  // facings 0, 90, 180, 270

// The type name of a weapon kind's bullet in a facing (0, 90, 180 or 270), from the weapons table; nullptr
// for any other pair.
const char* kulka_type_name(int weapon, int facing);

// What every bullet does: takes its line once at creation, flies straight at its kind's speed, stands still
// while the game is paused, casts a shadow, and dies on trees and solid props, outside the room, or once the
// player has died.
class PlayerBullet : public Instance {
public:
    PlayerBullet(int weapon, int facing) : weapon_(weapon), facing_(facing) {}

    void create() override;
    void step() override;
    void end_step() override;
    void outside_room() override;
    void draw() override;

    int weapon_kind() const { return weapon_; }
    int facing() const { return facing_; }

private:
    bool keeps_cutscene_speed() const;
    const int weapon_, facing_;
};

template <int Weapon, int Facing>
class Kulka final : public PlayerBullet {
public:
    static_assert(Weapon >= 0 && Weapon < kulka_weapons && Facing % 90 == 0 && Facing >= 0 && Facing < 360);
    static constexpr int weapon = Weapon;
    static constexpr int facing_angle = Facing;
    Kulka() : PlayerBullet(Weapon, Facing) {}
};

using objplayerkulka0 = Kulka<0, 0>;
using objplayerkulka90 = Kulka<0, 90>;
using objplayerkulka180 = Kulka<0, 180>;
using objplayerkulka270 = Kulka<0, 270>;
using objrustykulka0 = Kulka<1, 0>;
using objrustykulka90 = Kulka<1, 90>;
using objrustykulka180 = Kulka<1, 180>;
using objrustykulka270 = Kulka<1, 270>;
using objbrutalkulka0 = Kulka<2, 0>;
using objbrutalkulka90 = Kulka<2, 90>;
using objbrutalkulka180 = Kulka<2, 180>;
using objbrutalkulka270 = Kulka<2, 270>;
using objjudgekulka0 = Kulka<3, 0>;
using objjudgekulka90 = Kulka<3, 90>;
using objjudgekulka180 = Kulka<3, 180>;
using objjudgekulka270 = Kulka<3, 270>;
using objcarnagekulka0 = Kulka<4, 0>;
using objcarnagekulka90 = Kulka<4, 90>;
using objcarnagekulka180 = Kulka<4, 180>;
using objcarnagekulka270 = Kulka<4, 270>;

template <class... B>
struct KulkaList {
    // Calls f.template operator()<B>() for each type in turn, e.g. to register one collision per type:
    // for_each_kulka_type([&]<class B>() { t.collide(&objzombie::template collision_kulka<B>); });
    template <class F>
    static void visit(F&& f) {
        (f.template operator()<B>(), ...);
    }
};
using KulkaTypes =
    KulkaList<objplayerkulka0, objplayerkulka90, objplayerkulka180, objplayerkulka270, objrustykulka0,
              objrustykulka90, objrustykulka180, objrustykulka270, objbrutalkulka0, objbrutalkulka90,
              objbrutalkulka180, objbrutalkulka270, objjudgekulka0, objjudgekulka90, objjudgekulka180,
              objjudgekulka270, objcarnagekulka0, objcarnagekulka90, objcarnagekulka180, objcarnagekulka270>;

template <class F>
void for_each_kulka_type(F&& f) {
    KulkaTypes::visit(static_cast<F&&>(f));
}

}  // namespace cinder
