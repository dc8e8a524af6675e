// The gate on the player's input: closed while the game is paused and during the tutorial's line steps.
#pragma once

namespace cinder {

// True for the tutorial's 35 line steps, in which a tap only moves the dialogue one line on.
bool dialog_is_line_step(double dialog);
// True when the game is not paused and `dialog` is not a line step.
bool player_input_open();

}  // namespace cinder
