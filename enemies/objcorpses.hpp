// The corpses of the two builds: on creation each counts the kill, gives rage and, in wave games, pet
// experience; it plays its death once, lies still, fades, and while the player stands on it drops its
// ammunition pickups one by one.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

class zombiecorpse : public Instance {
public:
    double mamammo = 0;      // pickups still held, 0 to 4
    double muzudatammo = 0;  // unpaused steps since creation or the last drop

    void create() override;
    void end_step() override;
    void animation_end() override;
    void collision_player(objplayer& player);

    struct Build {
        double pet_exp;
        double scale;
        const char* death_sound;
        double rest_frame;  // the frame it lies on after its death
    };

protected:
    explicit zombiecorpse(const Build& build) : build_(build) {}

private:
    const Build& build_;
};

// The ghoul's corpse.
class objzombiedeath : public zombiecorpse {
public:
    objzombiedeath();
};

// The orc's corpse.
class objorcdeath : public zombiecorpse {
public:
    objorcdeath();
};

}  // namespace cinder
