// The tutorial's guide, "Thorin": he walks the tutorial path between fixed points, faces the player, shows
// shooting with three shots and building with one barricade, and moves the story on when the player reaches
// him or his showing is over.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objstewart : public Instance {
public:
    double odmlka = 0;
    double vystrelil = 0;
    double pomlka = 0;
    double barricadebuild = 0;
    double barricadebuilded = 0;
    double firststand = 0;
    double firststend = 0;
    double twentythreewalk = 0;

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;

private:
    void walk_to(double px, double py, const char* sprite);
    bool near_point(double px, double py) const;
    void arrive(const char* sprite);
    void fire_shots();
    void face_player();
    void task_exits();
    void build_barricade();
};

}  // namespace cinder
