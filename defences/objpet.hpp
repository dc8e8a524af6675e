// The pet companion, a bear or a wolf: it chases and bites the zombies near the player, follows him when none
// is near and stands by him when he stops. The bitten zombie applies the bite; the pet only shows its attack
// sprite and keeps the bite-ready flag.
#pragma once

#include <string_view>

#include "platform/instance.hpp"

namespace cinder {

class objpet : public Instance {
public:
    double canwound = 1;    // 1 while a bite is ready; the zombie that takes one clears it
    double nactiwound = 0;  // steps since the bite was taken
    double chodim = 1;      // 1 running or standing, 0 during an attack animation
    double stuj = 0;        // 1 while standing, which keeps the stand sprite

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;

    // Moves k px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner, double k);
};

// The pet's sprites by kind (1 bear, 2 wolf) and facing 0, 90, 180, 270.
const char* pet_walk_sprite(int kind, int facing);
const char* pet_stand_sprite(int kind, int facing);
const char* pet_attack_sprite(int kind, int facing);
// The kind (1, 2) and facing of one of the pet's attack sprites; kind 0 for any other name.
struct PetSprite {
    int kind = 0, facing = 0;
};
PetSprite pet_attack_of(std::string_view sprite);

// The pet's run speed in px a step at a kind's level, and its scale.
double pet_run_speed(double level);
double pet_scale(int kind, double level);

}  // namespace cinder
