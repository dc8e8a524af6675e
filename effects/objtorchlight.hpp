// A torch's glow: a faint warm light that spreads and fades out in about 14 running steps; a pause holds its
// size and light (its animation runs on).
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objtorchlight : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace cinder
