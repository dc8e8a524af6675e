// The wave director of a wave room: it owns the wave state, counts the break once a wave's quota is out and
// no zombie is left, then raises the wave and its quota with the next-wave sound.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objwavescontrol : public Instance {
public:
    double pauza = 0;  // steps left of the break

    void create() override;
    void step() override;
};

// The quota of zombies of a wave: 2v + 1 up to wave 5, then three more each wave.
double wave_quota(int wave);

}  // namespace cinder
