// The five settings the options screen steps through, one row each: the setting, its captions and the text of
// each value.
#pragma once

#include <array>
#include <span>

#include "game/gamestate.hpp"

namespace cinder {

struct OptionRow {
    double GameState::*setting;
    const char* caption;                 // drawn beside the row's button
    std::span<const char* const> texts;  // by value, 0 to the last
    double last() const { return static_cast<double>(texts.size() - 1); }
};

inline constexpr int option_count = 5;
// Joystick size, fog, effects and shadows quality, sounds: in the screen's order.
const std::array<OptionRow, option_count>& option_rows();

// The text of a setting's value: one past the last value reads as the first, which the next step makes it;
// a value below 0 or between two values has none (nullptr).
const char* option_value_text(const OptionRow& row, double value);

// What a release makes of a value: one more (the step wraps one past the last to the first), or the first for
// a value off the table (a damaged save: below 0, between two values, NaN), which no number of presses would
// otherwise bring back.
double option_next_value(const OptionRow& row, double value);

}  // namespace cinder
