// The intro's captions: six story texts typed a character every three steps, black-shadowed white. Four of
// them end their room after a fixed count of steps; the first also names Bardin and, once he falls, his
// death.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

class Caption : public Instance {
public:
    std::string text;    // the lines joined by CR LF pairs
    double str = 0;      // characters shown
    double odpocet = 0;  // steps toward the next character
    double timer = 0;    // steps since creation, in the captions that end their room

    void create() override;
    void step() override;
    void draw() override;
    void rooms_ahead(std::vector<std::string>& out) const override {
        if (next_) out.push_back(next_);
    }

protected:
    Caption(const char* words, double anchor_x, double anchor_y, double room_steps, const char* next_room)
        : text(words), ax_(anchor_x), ay_(anchor_y), limit_(room_steps), next_(next_room) {}
    // Draws a text black 3 px up and left of the anchor, then white at it: the captions' look.
    static void shadowed(double x, double y, const std::string& s);

private:
    const double ax_, ay_, limit_;  // limit 0: the room is ended by its actors
    const char* next_;
};

class objtext1 : public Caption {
public:
    objtext1();
    void draw() override;
};
class objtext2 : public Caption {
public:
    objtext2();
};
class objtext3 : public Caption {
public:
    objtext3();
};
class objtext4 : public Caption {
public:
    objtext4();
};
class objtext5 : public Caption {
public:
    objtext5();
};
class objtext6 : public Caption {
public:
    objtext6();
};

}  // namespace cinder
