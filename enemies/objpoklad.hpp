// The dungeon's treasure: dropped under the dead boss on a first win, it slides off the body and whatever
// else it touches, and pays the boss's gold when the player picks it up or it is pushed out of the room.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

class objpoklad : public Instance {
public:
    double pozice = 0, jehopozice = 0, pozicey = 0, jehopozicey = 0;  // own and partner's x, y in a push-off

    void create() override;
    void step() override;
    void end_step() override;
    void outside_room() override;
    void draw() override;

    // Moves 6 px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner);
    void touched_player(objplayer& player);

private:
    void pay();
};

}  // namespace cinder
