// The burst that marks a taken or finished quest step: a golden ring that keeps its place on the screen
// beside the quest panel, spreads fast and fades out in 8 steps, also while the game is paused.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objquestacceptedeffect : public Instance {
public:
    void create() override;
    void step() override;

private:
    void keep_place();
};

}  // namespace cinder
