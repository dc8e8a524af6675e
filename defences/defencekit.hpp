// What the field's defences and the pet share: the kinds `tower` and `pet` name, the levels that size them,
// and the bash of a blow on a crate.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.hpp"

namespace cinder {

inline constexpr double lowest_level = 1, highest_level = 50;

// True for kind 1 or 2; any other value (0, an edited save's 3, NaN) names nothing that can be made.
inline bool is_known_kind(double kind) { return kind == 1 || kind == 2; }

// A level as it sets size, hit points and pace: the saved value held to 1 to 50, so an edited save cannot
// make a giant (NaN counts as 1).
inline double field_level(double level) {
    if (!(level >= lowest_level)) return lowest_level;
    return level > highest_level ? highest_level : level;
}

// A zombie's blow on a barricade or a tower: one of the three bash sounds, the first at chance 1/3, the
// second at 1/3, the third at 1/3.
void play_crate_bash();

inline constexpr int longest_pet_name = 8;  // the pet-name prompt's longest answer

// A pet's name as it is drawn: an edited save's longer name is cut to what the prompt would have taken.
inline std::string pet_name_shown(std::string_view name) {
    return string_copy_prefix(name, longest_pet_name);
}

}  // namespace cinder
