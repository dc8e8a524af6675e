// The speakers' faces beside the dialogue box: the player's, the guide's, and the same framed face placed in
// a menu room. Each plays its animation under the frame `ramec`.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class Portrait : public Instance {
public:
    void create() override;
    void draw() override;

protected:
    void follow_box(bool keep);  // to the box's left end; gone when `keep` is false
};

class objingamesquare final : public Portrait {
public:
    void step() override;
};

class objstevesquare final : public Portrait {
public:
    void step() override;
};

class objinmenusquare final : public Portrait {};

}  // namespace cinder
