// What the story's people share: the shadow and the name drawn above a person.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

// Draws self's shadow, then `name` in white, centred 95 px above self.
void draw_name_tagged(const Instance& self, const char* name);

}  // namespace cinder
