// What the defences' tests share: an open wave-game field and instances placed at an exact box gap.
#pragma once

#include <cmath>

#include "game/gamestate.hpp"
#include "platform/geometry.hpp"
#include "platform/harness.hpp"
#include "platform/instance.hpp"

namespace cinder::defences_test {

// A bare 1280 x 720 field in wave game mode, unpaused, with no effects to get in the way.
inline void field(Harness& h, double wave = 1) {
    h.blank_room("defencefield");
    GameState& g = gs();
    g.heawen = 0;
    g.effectsq = 0;
    g.vlna = wave;
    g.dialog = 550;
}

// Puts `mover` level with `anchor` and to its right (or left), so that their boxes are exactly `gap` apart.
inline void place_at_gap(Instance& mover, const Instance& anchor, double gap, bool right = true) {
    mover.y = anchor.y;
    for (int k = 0; k < 8; ++k) {
        const Box a = anchor.bbox(), m = mover.bbox();
        const double now = right ? m.left - a.right : a.left - m.right;
        if (now == gap) return;
        mover.x += right ? gap - now : now - gap;
    }
    // Rounding can leave it a hair off: nudge by the last bit until it lands.
    for (int k = 0; k < 64 && box_gap(mover.bbox(), anchor.bbox()) != gap; ++k)
        mover.x = std::nextafter(mover.x, (box_gap(mover.bbox(), anchor.bbox()) < gap) == right ? 1e9 : -1e9);
}

}  // namespace cinder::defences_test
