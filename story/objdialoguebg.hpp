// The dialogue box at the bottom of the view: it types the current line a letter a step under the speaker's
// name, shows "Tap to continue" after three seconds without a tap, stays as a bare hint at three task steps,
// and starts the first task on the first release.
#pragma once

#include <array>
#include <string>

#include "platform/instance.hpp"

namespace cinder {

inline constexpr int dialogue_lines = 35;
inline constexpr size_t dialogue_name_max = 10;  // the longest name shown in a line or a label
// The speaker's name and the line start 470 px left of the box's middle and keep as far from its right end.
inline constexpr double dialogue_text_width = 2 * 470;

// The line (1 to 35) shown at a `dialog` step, 0 at a step without one.
int dialogue_line_of(double dialog);

class objdialoguebg : public Instance {
public:
    std::array<std::string, dialogue_lines> text;  // text1 .. text35
    std::array<double, dialogue_lines> str{};      // letters shown of each line
    double hintshow = 0;

    objdialoguebg();
    void create() override;
    void step() override;
    void global_pointer_released() override;
    void draw() override;
};

}  // namespace cinder
