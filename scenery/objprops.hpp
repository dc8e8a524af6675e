// Scenery props placed by the rooms: the desert prop that rolls its size, the two solid props without code of
// their own, the grave and grave cross that sort themselves by height, and the broken wagon with its offset
// shadow. Solid props stop bullets and are walked round.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objdesertprop1 : public Instance {
public:
    void create() override;
    void draw() override;
};

class objprop1 : public Instance {};  // a stone well
class objprop2 : public Instance {};  // a standing stone

class objhrob : public Instance {
public:
    void create() override;
};

class objhrobkriz : public Instance {
public:
    void create() override;
    void draw() override;
};

class objrozbityvuz : public Instance {
public:
    void draw() override;
};

}  // namespace cinder
