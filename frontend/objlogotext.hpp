// The start-up logo screen: the maker's name typed out over rising motes, a white line growing beneath it,
// then a fade to black and the loading room.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

// Drawing order of the logo screen: the picture, the line and the text in front of the motes (the pause
// particles' depth); the fade cover in front of everything.
inline constexpr double logo_picture_depth = -21000;
inline constexpr double logo_line_depth = -22000;
inline constexpr double logo_text_depth = -23000;

// The typed logo text; it also starts the line, the motes and the fade, and goes on to the loading room.
class objlogotext : public Instance {
public:
    std::string text1 = "VELLMOOR";
    double str1 = 0;  // letters shown
    double timer = 0, lettertimer = 0, goroomtimer = 0;

    void create() override;
    void step() override;
    void draw() override;
};

// The white line under the logo text: fades in, then widens.
class objwhitepixel : public Instance {
public:
    double timer = 0;

    void create() override;
    void step() override;
};

}  // namespace cinder
