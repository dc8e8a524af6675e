// The probe a press on the field leaves at the pointer: for two steps it follows the pointer, and the foot
// soldiers whose selection area it touches become selected.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objmousepressed : public Instance {
public:
    double time = 0;  // its own steps so far

    void step() override;
};

}  // namespace cinder
