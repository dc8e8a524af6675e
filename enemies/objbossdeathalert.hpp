// "DUNGEON COMPLETED": made once by the dead boss. On the dungeon's first win it marks the dungeon completed
// for good, names the cooldown this shortens and drops the treasure worth the dungeon's gold.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objbossdeathalert : public Instance {
public:
    double vydrawuj = 0;  // 0, or the dungeon's number on a first win: the reward line shown
    double chod = 0;      // 0 while fading in, 1 while fading out

    void create() override;
    void step() override;
    void draw() override;

private:
    int alpha1000_ = 10;  // the alpha in thousandths, so the fade's step counts never drift
};

}  // namespace cinder
