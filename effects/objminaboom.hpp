// The fireball of a mine or barrel blast: it rises, shrinks through zero (drawn mirrored and growing again)
// and fades out in about 33 steps, also while the game is paused.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objminaboom : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
