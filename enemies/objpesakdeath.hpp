// A fallen foot soldier: he falls, lies on his last frame and fades away. He counts no kill.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objpesakdeath : public Instance {
public:
    void create() override;
    void end_step() override;
    void animation_end() override;
};

}  // namespace cinder
