// A zombie spawner of a wave room: it releases wave zombies around itself every 31 unpaused steps while the
// wave's shared quota lasts, and rolls for a foot soldier ten steps into each break.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objzombiespawner : public Instance {
public:
    double plus = 0;  // steps since its last release

    void create() override;
    void step() override;

private:
    bool told_ = false;  // the missing director has been reported
};

}  // namespace cinder
