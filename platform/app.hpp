// The game in its window: 30 steps a second, paced by the clock, until the window closes or the game ends.
#pragma once

#include <filesystem>

struct SDL_Window;

namespace cinder {
int run_game();
// Before any thread starts: limits glibc's malloc arenas unless the environment sets them.
void limit_malloc_arenas();
// Gives the window the game's icon, drawn from its SVG; false (and a line in the log) when it cannot be read.
bool set_window_icon(SDL_Window* window, const std::filesystem::path& svg);
}  // namespace cinder
