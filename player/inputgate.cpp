/*
 * Sorts dialogue numbers into line steps and others, and opens input when heawen is 0 and the
 * current number is no line step.
 */
#include "player/inputgate.hpp"

#include <cmath>

#include "game/gamestate.hpp"

namespace cinder {

bool dialog_is_line_step(double dialog) {
    if (dialog == 1 || dialog == 18 || dialog == 19 || dialog == 20 || dialog == 22 || dialog == 24 ||
        dialog == 25 || dialog == 26 || dialog == 28)
        return true;
    // Without this, 3.5 would pass the ranges below.
    if (dialog != std::floor(dialog)) return false;
    return (dialog >= 3 && dialog <= 16) || (dialog >= 30 && dialog <= 37) || (dialog >= 40 && dialog <= 43);
}

bool player_input_open() { return gs().heawen == 0 && !dialog_is_line_step(gs().dialog); }

}  // namespace cinder
