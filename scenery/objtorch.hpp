// A burning torch on a pole: it sends up flames, and a glow where the effects allow, while the game runs.
// Solid, though bullets fly past it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objtorch : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace cinder
