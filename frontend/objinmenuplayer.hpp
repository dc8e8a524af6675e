// The player's avatar on the camp: unlocks the pets the level allows, brings the chosen pet's figure, and
// clears the last round's statistics.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objinmenuplayer : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace cinder
