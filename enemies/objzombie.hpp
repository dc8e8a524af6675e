// The wave zombie in its two builds, the ghoul and the orc: it chases the player (or a nearer foot soldier)
// around the obstacles, bites him at the end of each attack while he is close and no barricade stands
// between, takes each weapon's damage, and dies into a corpse with the kill's experience and gold.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

template <class T>
class TypeBuilder;
class objzombie;
// The zombie's collision handlers: push-offs and the damage it takes (objzombie_damage.cpp).
void register_zombie_collisions(TypeBuilder<objzombie>& t);

class objzombie : public Instance {
public:
    double zivot = 0;           // hit points; below 1 the zombie dies
    double maxzivot = 0;        // hit points at creation, the bar's full length
    double mob = 0;             // build: 0 ghoul, 1 orc
    double chodim = 1;          // 1 walking, 0 attacking
    double zranimbarikadu = 1;  // 1 while a touched defender may take its hurt
    double uzmuzu = 0;          // steps since a defender took its hurt
    double muzuzranit = 0;      // 1 when no barricade stands on the line to the player
    double cyklus = 0;          // 1 when this step's end step removes it
    double pozice = 0, jehopozice = 0, pozicey = 0, jehopozicey = 0;  // own and partner's x, y in a push-off

    void create() override;
    void step() override;
    void end_step() override;  // objzombie_damage.cpp
    void animation_end() override;
    void draw() override;

    // Moves 5 px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner);
    // The bite on the player: wound sound, the hurt flash and 9 to 12 points off his armour or hit points.
    void bite();

private:
    void choose_sprite();
    void pet_bite();
    void die_with_rewards();
};

// The zombie's sprite for a build, a state and a facing: "ghulwalk90", "ghulattack0orc", ...
const char* zombie_sprite(bool orc, bool walking, int facing);
bool is_zombie_walk_sprite(const Sprite* s, bool orc);
bool is_zombie_attack_sprite(const Sprite* s);

}  // namespace cinder
