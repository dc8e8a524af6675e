// The land mine the player lays at his feet: no trigger of its own, since the enemy that steps on it dies or
// is hurt in its own handler and spends it; its fall makes the blast, which is only show. A spot that an
// obstacle, an actor, a target or the no-build zone holds refuses it at once and gives the player his mine
// back.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objmina : public Instance {
public:
    void create() override;
    void end_step() override;
    void destroy() override;
    void draw() override;

    bool on_no_build_zone() const;
    bool on_refusing_partner() const;
    // Taken back: the tutorial's count and the player's cooldown are refunded, and the blast is shown.
    void refuse();
    // Moves k px away from a touched partner on each axis on which their positions differ.
    void push_off(const Instance& partner, double k);
};

}  // namespace cinder
