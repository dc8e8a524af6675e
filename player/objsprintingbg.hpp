// The sprint's timer and its banner: while it lives the player sprints. Its alpha rises, falls slowly, then
// quickly, and at nothing it removes itself, about 250 unpaused steps in all; a pause freezes it unseen.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objsprintingbg : public Instance {
public:
    double falling = 0;  // 0 while the alpha rises, 1 once it falls, for good

    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;
};

}  // namespace cinder
