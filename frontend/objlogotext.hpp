// The start-up logo screen: the maker's name typed out over rising motes, a white line growing beneath it,
// then a fade to black and the loading room.
#pragma once

#include <string>

#include "game/depths.hpp"
#include "platform/instance.hpp"

namespace cinder {

// The typed logo text; it also starts the line, the motes and the fade, and goes on to the loading room.
class objlogotext : public Instance {
public:
    std::string text1 = "VELLMOOR";
    double str1 = 0;  // letters shown
    double timer = 0, lettertimer = 0, goroomtimer = 0;

    void create() override;
    void step() override;
    void draw() override;
    // The loading room, and the camp it opens.
    void rooms_ahead(std::vector<std::string>& out) const override {
        out.push_back("loadroom");
        out.push_back("gamemenu");
    }
};

// The white line under the logo text: fades in, then widens.
class objwhitepixel : public Instance {
public:
    double timer = 0;

    void create() override;
    void step() override;
};

}  // namespace cinder
