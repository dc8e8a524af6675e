// The game in its window: 30 steps a second, paced by the clock, until the window closes or the game ends.
#pragma once

namespace cinder {
int run_game();
}
