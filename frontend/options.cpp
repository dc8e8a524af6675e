/*
 * Turns the numeric settings into texts and steps them through their values. Both functions take
 * the range from the row's own list of texts, so a longer list widens display and stepping
 * together.
 */
#include "frontend/options.hpp"

#include <cmath>

namespace cinder {

namespace {
constexpr const char* sizes[] = {"SMALL", "MEDIUM", "LARGE"};
constexpr const char* qualities[] = {"LOW", "MEDIUM", "HIGH"};
constexpr const char* switches[] = {"OFF", "ON"};
}  // namespace

const std::array<OptionRow, option_count>& option_rows() {
    static const std::array<OptionRow, option_count> rows = {{
        {&GameState::joyoption, "Joystick size:", sizes},
        {&GameState::fogq, "Fog quality:", qualities},
        {&GameState::effectsq, "Effects quality:", qualities},
        {&GameState::shadowsq, "Shadows quality:", qualities},
        {&GameState::sounds, "sounds:", switches},
    }};
    return rows;
}

namespace {
// NaN fails the first comparison, so the cast to an index only sees a whole number within the
// list.
bool on_table(const OptionRow& row, double value) {
    return value >= 0 && value <= row.last() && value == std::floor(value);
}
}  // namespace

const char* option_value_text(const OptionRow& row, double value) {
    if (value > row.last()) return row.texts[0];
    if (on_table(row, value)) return row.texts[static_cast<size_t>(value)];
    return nullptr;
}

// With three texts, 2 becomes 3, which reads as the first text; from 3 the result is 0.
double option_next_value(const OptionRow& row, double value) { return on_table(row, value) ? value + 1 : 0; }

}  // namespace cinder
