// The barricade, in four types named by where it stands from the player (0 east, 90 north, 180 west, 270
// south): ten hit points that the zombies bite off one at a time, a shield against their bites while it
// stands, and a spot that an obstacle, an actor, a target, the no-build zone or (while it is young) a tree or
// prop refuses at once, giving the player his barricade back.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objzombie;

class Barricade : public Instance {
public:
    double zivot = 10;      // hit points; below 1 it falls at its next step
    double createtime = 0;  // unpaused steps since it was put down, up to 35; below 31 it is young

    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;

    // The facing the type is named by: 0, 90, 180 or 270.
    virtual int facing() const = 0;
    bool young() const;
    bool on_no_build_zone() const;

    // A zombie that touches it stops and, while its bite is armed, takes one hit point off.
    void worn_by(objzombie& zombie);
    // Taken back from a spot where it may not stand; a tree or prop also takes back the round's counts.
    void refuse(bool by_tree_or_prop);
    // Moves k px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner, double k);

private:
    void dust(int count, double half_w, double half_h);
};

class objbarikada0 : public Barricade {
public:
    int facing() const override { return 0; }
};
class objbarikada90 : public Barricade {
public:
    int facing() const override { return 90; }
};
class objbarikada180 : public Barricade {
public:
    int facing() const override { return 180; }
};
class objbarikada270 : public Barricade {
public:
    int facing() const override { return 270; }
};

// The barricade's sprite for a facing ("sprbarikada90"), the same art as the construct preview.
const char* barricade_sprite(int facing);

}  // namespace cinder
