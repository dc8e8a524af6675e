// The cut-scenes' waypoints: invisible marks whose places and boxes the actors steer by.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objpointscene1 : public Instance {};
class objpointscene2 : public Instance {};
class objbardinpointscene1 : public Instance {};

}  // namespace cinder
