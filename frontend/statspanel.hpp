// What the two statistics screens share: the panel of nine label and value rows under a title, the time
// format and whole-number values.
#pragma once

#include <array>
#include <string>

namespace cinder {

inline constexpr int stats_row_count = 9;
// A row runs 1000 px from its label's start to its value's end; the two keep at least 40 px apart.
inline constexpr double stats_row_width = 1000, stats_column_gap = 40;

struct StatsRow {
    const char* label;
    std::string value;
};

// "42s", "3m 5s", "2h 0m 17s".
std::string time_text(double h, double m, double s);
// A value as a whole number, its fraction dropped; 0 for a value that is not finite.
std::string whole_text(double v);
using StatsRows = std::array<StatsRow, stats_row_count>;
struct GameState;
// The rows of the lifetime screen and of the last round's.
StatsRows lifetime_stats_rows(const GameState& g);
StatsRows last_round_stats_rows(const GameState& g);

// The framed panel, the bands, the title and the nine rows.
void draw_stats_panel(const char* title, const std::array<StatsRow, stats_row_count>& rows);

}  // namespace cinder
