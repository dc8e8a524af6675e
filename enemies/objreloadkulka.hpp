// An ammunition pickup dropped by a corpse: it flies to the player once he is near and gives him one
// cartridge for his reserve when it touches him or his pet.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

class objreloadkulka : public Instance {
public:
    void create() override;
    void step() override;
    void collision_player(objplayer& player);
};

}  // namespace cinder
