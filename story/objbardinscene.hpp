// Bardin, the hero's brother, in the cut-scenes: he walks to his post and shoots north, one shot an attack,
// until a ghoul reaches him there. The second build shoots from where it stands and never falls.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class BardinScene : public Instance {
public:
    double chod = 0;  // 0 walking to the post, 1 shooting, 2 dead

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;

protected:
    BardinScene(double anim, double first_chod) : anim_(anim), first_chod_(first_chod) {}

private:
    const double anim_, first_chod_;
};

class objbardinscene1 : public BardinScene {
public:
    objbardinscene1() : BardinScene(0.6, 0) {}
};
class objbardinscene2 : public BardinScene {
public:
    objbardinscene2() : BardinScene(0.5, 1) {}
};

}  // namespace cinder
