// A tree of the map's kind: its sheet and variant follow the tree kind `typstromu`, its size and mirroring
// are rolled when the room starts. Solid: bullets die on it and walkers go round it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objstrom : public Instance {
public:
    void create() override;
    void draw() override;
};

// Frame 0 to frames-1, each equally likely, rolled as the trees roll it: frame 1 with chance 1/2, then frame
// 2 with chance 1/3, ..., each roll overriding the one before.
int tree_variant(int frames);

// The shadow that trees, desert props and torches cast only at the highest shadow quality.
void draw_shadow_at_high_quality(const Instance& self);

}  // namespace cinder
