// The play clock: counts the lifetime play time in every step, and the current game's while a player is in
// the room; 30 steps make a second. Each room that needs it places its own.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objcasovac : public Instance {
public:
    double tikej = 0;  // 1: tick audibly at each lifetime second

    void create() override;
    void step() override;
};

}  // namespace cinder
