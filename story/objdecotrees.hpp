// Decorative trees of the menus and scenes: not obstacles, each of a random size on each axis, maybe
// mirrored, always with its shadow.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class decotree : public Instance {
public:
    void create() override;
    void draw() override;

    struct Look {
        const char* sheet;  // a tree sheet to take a variant of, or nullptr for the type's own sprite
        int variants;
        double grow_min, grow_spread;  // added to each scale
    };

protected:
    explicit decotree(const Look& look) : look_(look) {}

private:
    const Look& look_;
};

class objnewchartree : public decotree {
public:
    objnewchartree();
};
class objdied2tree : public decotree {
public:
    objdied2tree();
};
class objdied3tree : public decotree {
public:
    objdied3tree();
};
class objdied4tree : public decotree {
public:
    objdied4tree();
};
class objscenedeadtree : public decotree {
public:
    objscenedeadtree();
};

}  // namespace cinder
