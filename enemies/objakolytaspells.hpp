// The boss's three spells: the aura that follows it, the projectile it casts at the player, and the dark zone
// of the third dungeon that grows and fades near the player. Every hit lands on the armour while any is left.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

// A hit of k points: all of it off the armour while the armour is not 0, else off the hit points.
void boss_spell_hit(objplayer& player, double k);

class objakolytaspell1 : public Instance {
public:
    void create() override;
    void step() override;
    void touched_player(objplayer& player);
};

class objakolytaspell2 : public Instance {
public:
    double zivotnost = 0;        // steps lived while not paused
    double playedsoundonce = 0;  // 1 once its sound has played

    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
    void touched_player(objplayer& player);

private:
    void aim();
};

class objakolytaspell3 : public Instance {
public:
    double createwound = 0;  // steps lived while not paused
    double chod = 0;         // 0 while growing, 1 while shrinking

    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
    void touched_player(objplayer& player);
};

}  // namespace cinder
