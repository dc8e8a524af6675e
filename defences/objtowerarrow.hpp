// A tower's arrow: it flies straight at the point it was aimed at, its shadow closing in as it sinks, and is
// gone when it reaches the ground; the zombie it touches takes the damage in its own handler.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objtowerarrow : public Instance {
public:
    double shadowrange = 0;  // height above its shadow in px

    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

}  // namespace cinder
