// The fortress editor's fixed objects: the slot buttons, the locked slot's placeholder, the hint toggle and
// the panel.
#pragma once

#include "platform/geometry.hpp"
#include "platform/instance.hpp"

namespace cinder {

// What the twelve slot buttons share; each slot's type gives its slot, place, opening level and piece.
class FortressSlotButton : public Instance {
public:
    void create() override;
    void step() override;
    void pointer_pressed_on() override;
    void pointer_secondary_on() override;

protected:
    FortressSlotButton(bool tower, int slot, Vec2 place, double unlock, TypeId piece)
        : tower_(tower), slot_(slot), place_(place), unlock_(unlock), piece_(piece) {}

private:
    double& used() const;

    bool tower_;
    int slot_;
    Vec2 place_;
    double unlock_;
    TypeId piece_;
};

class objunknownbutton : public Instance {
public:
    void create() override;
    void pointer_enter() override;
    void pointer_pressed_on() override;
    void pointer_leave() override;
    void global_pointer_released() override;
};

class objhint : public Instance {
public:
    double hit = 0;  // 1 while its help lines are shown
    void create() override;
    void pointer_pressed_on() override;
    void draw() override;
};

class objfortressborder : public Instance {
public:
    void draw() override;
};

}  // namespace cinder
