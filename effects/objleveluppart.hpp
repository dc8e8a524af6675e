// A golden spark rising from the player's feet at a level-up: it shrinks through zero (drawn mirrored and
// growing again) and fades out in about 60 steps, also while the game is paused.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objleveluppart : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
