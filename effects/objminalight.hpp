// A burst of light (a blast, a level-up, a sprint, a summoning): it spreads fast and fades out in 7 steps,
// also while the game is paused. Made at every quality level.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objminalight : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
