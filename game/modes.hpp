// The values of `dialog`, the game's mode and, in the story, its step.
#pragma once

namespace cinder {

inline constexpr double story_start = 0;
inline constexpr double first_tutorial_step = 1, last_tutorial_step = 44;
inline constexpr double first_dungeon_mode = 100, last_dungeon_mode = 103;
inline constexpr double second_dungeon = 101, third_dungeon = 102, fourth_dungeon = 103;
inline constexpr int dungeon_count = 4;
// The dungeon of a mode counted from 0 (100 is the first), or -1 outside the dungeons.
constexpr int dungeon_of(double mode) {
    return mode >= first_dungeon_mode && mode <= last_dungeon_mode && mode == static_cast<int>(mode)
               ? static_cast<int>(mode - first_dungeon_mode)
               : -1;
}
inline constexpr double wild_mode = 200;
inline constexpr double first_wild_arrival = 201, last_wild_arrival = 330;
inline constexpr double wave_game_mode = 550;
inline constexpr double wave_modes_above = 500;  // every `dialog` above this is a wave game

}  // namespace cinder
