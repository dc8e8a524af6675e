// The fortress editor's figure, which stands for the player, and the building zone it brings: pieces may
// stand only where they overlap the zone.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objfortressplayer : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
};

class objzonastaveni : public Instance {
public:
    void create() override;
};

}  // namespace cinder
