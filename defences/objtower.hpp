// The field tower of the chosen kind (scout or guard) on a fortress slot: it shoots arrows at the nearest
// zombie in range, and zombies that walk into it stop and wear it down bite by bite until it falls.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objzombie;

class objtower : public Instance {
public:
    double zivot = 0;      // hit points; below 1 the tower falls
    double maxzivot = 0;   // hit points at creation, the bar's full length
    double shottimer = 0;  // grows while unpaused; above the threshold the next zombie in range draws a shot

    void create() override;
    void step() override;
    void draw() override;
    void bitten_by(objzombie& zombie);
};

}  // namespace cinder
