// The game's colours, as blue-green-red integers (255 is red).
#pragma once

namespace cinder {

inline constexpr unsigned white = 16777215;
inline constexpr unsigned black = 0;
inline constexpr unsigned red = 255;
inline constexpr unsigned gold_colour = 2471636;  // gold sums and prices
inline constexpr unsigned untinted = white;       // a sprite's blend that leaves its colours as they are

}  // namespace cinder
