// A blood splash around a wounded or dying body: it grows and fades out in 15 steps, also while the game is
// paused. Left out altogether at the lowest effects quality.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objbloodysplash : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
