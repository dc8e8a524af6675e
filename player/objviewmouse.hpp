// The spectator camera that takes the screen when the player is removed: it glides toward the last press
// (its target objmousegoin) and the room's spectator view follows it.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

// The camera's target: where the pointer was last pressed.
class objmousegoin : public Instance {
public:
    void global_pointer_pressed() override;
};

class objviewmouse : public Instance {
public:
    void create() override;   // its target, where the camera stands
    void step() override;     // paused or not
    void destroy() override;  // takes its target with it
};

}  // namespace cinder
