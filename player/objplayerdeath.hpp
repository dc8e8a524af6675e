// The player's death: plays where he fell, counts the death, fades the screen to black, hides him, and at
// the animation's end opens the end-of-round room of the map. While it exists the player counts as dead.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

class objplayerdeath : public Instance {
public:
    void create() override;
    void step() override;
    void animation_end() override;
    void rooms_ahead(std::vector<std::string>& out) const override;
};

// The end-of-round room of a map 0 to 4; any other value reads as map 0.
std::string end_of_round_room(double chosenmap);
// The map a death in the wild sets from the arrival code in `dialog`; -1 where the exit's value stands.
double wild_death_map(double dialog);

}  // namespace cinder
