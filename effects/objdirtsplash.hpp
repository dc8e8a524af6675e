// A dust puff where something is put down, struck or blown up: it grows and fades out in 17 steps, also while
// the game is paused. Thinned by the effects quality in its own create handler.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objdirtsplash : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
