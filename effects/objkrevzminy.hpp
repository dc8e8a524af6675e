// A gout of blood thrown out by a mine's blast: it flies off sideways or downward, slows, shrinks and fades
// out in 11 to 17 steps, also while the game is paused. Thinned by the effects quality in its own create
// handler.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objkrevzminy : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
