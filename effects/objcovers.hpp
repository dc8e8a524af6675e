// Full-view black covers: the fade to black and the fade from black.
#pragma once

#include "game/depths.hpp"
#include "platform/instance.hpp"

namespace cinder {

// Fades the view to black over 50 steps and stays; made by the logo and the player's death.
class objdeadzatemneni : public Instance {
public:
    void create() override;
    void step() override;
};

// Placed in rooms that open from black; clears in 20 steps and removes itself.
class objzatemnovac : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
