// The pet's figure on the menu screens: the chosen bear or wolf, grown with its level; on the camp it stands
// smaller beside the avatar and a tap on it opens the pet menu.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objinmenupet : public Instance {
public:
    double ubrano = 0;  // 1 once the figure has been shrunk for the camp

    void create() override;
    void step() override;
    void pointer_released_on() override;
    void draw() override;
};

}  // namespace cinder
