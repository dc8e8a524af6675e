// A pointer's tap at one point, driven through the harness: the quick one whose press and release come
// together, and the one held through a whole step.
#pragma once

#include "platform/harness.hpp"

namespace cinder {

// The press acts in the first of two steps, the release in the second.
inline void tap(Harness& h, double x, double y) {
    h.pointer_press(x, y);
    h.pointer_release(x, y);
    h.step(2);
}

// The press, a step with the pointer down, the release, and a step for it.
inline void tap_held(Harness& h, double x, double y) {
    h.pointer_press(x, y);
    h.step();
    h.pointer_release(x, y);
    h.step();
}

}  // namespace cinder
