// The tutorial's shooting range: the counting target that scores the player's hits from afar during the
// shooting task, and the target that is scenery only.
#pragma once

#include "platform/instance.hpp"
#include "player/objbullets.hpp"

namespace cinder {

class objterc270 : public Instance {
public:
    void step() override;
    void draw() override;
    void hit_by(Instance& bullet);
};

class objterc315 : public Instance {
public:
    void step() override;
    void draw() override;
};

}  // namespace cinder
