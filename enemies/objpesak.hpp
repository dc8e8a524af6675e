// The allied foot soldier: he walks to his order point and stands there, goes for any zombie within 300 px
// and strikes it in melee, follows the player's touch orders, and dies after his hit points' worth of bites.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objzombie;
class objjoyterritory;

class objpesak : public Instance {
public:
    double zivot = 4;
    double maxzivot = 4;
    double gox = 0, goy = 0;  // the order point
    double chosen = 0;        // 1 while selected
    double chodim = 1;        // 1 walking or standing, 0 in one attack animation
    double stuj = 0;          // 1 standing still, 0 walking

    void create() override;
    void step() override;
    void end_step() override;
    void animation_end() override;
    void draw() override;
    void global_pointer_released() override;

    // A zombie touching him holds it in its attack and, when its flag is armed, takes one hit point.
    void bitten_by(objzombie& zombie);
    void touch_joyterritory(objjoyterritory& area);

private:
    void select_by_probe();
    void attack_sprite_and_blow(int facing);
};

// The soldier's sprite for a stance ("walk", "stand", "attack") and a facing: "pesakwalk90", ...
std::string pesak_sprite(const char* stance, int facing);

}  // namespace cinder
