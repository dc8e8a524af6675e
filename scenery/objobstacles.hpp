// Obstacles and the barrier wall: solid room-placed scenery with no behaviour of their own.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

// The room picks each obstacle's look, one frame per map, through the placed instance's image_index.
class obstaclebase : public Instance {
public:
    void create() override {
        image_speed = 0;
        depth = -y;  // stands in the field: lower on the screen is in front
    }
};

class objobstacle1 : public obstaclebase {};  // rocks
class objobstacle2 : public obstaclebase {};  // a wrecked cart
class objobstacle3 : public obstaclebase {};  // a log pile
class objobstacle4 : public obstaclebase {};  // crates
class objobstacle5 : public obstaclebase {};  // a fence segment
class objbarrier : public obstaclebase {};    // a stretch of wall; "sprbarrierv" runs north-south

}  // namespace cinder
