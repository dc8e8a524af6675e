// The explosive barrel of the tutorial: one player bullet sets it off, and its blast ends every training
// zombie in the room; the bullet flies on.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objbombbarrel : public Instance {
public:
    void step() override;
    void destroy() override;
    void draw() override;
    void set_off();
};

}  // namespace cinder
