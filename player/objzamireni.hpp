// The auto-aim crosshair: at most one at a time. While live (pouzito 0) the bullets fired fly straight at
// it; it follows the nearest target while it stays in the cone, and once released it fades out.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objzamireni : public Instance {
public:
    double pouzito = 0;  // 0 live, 1 released and fading; never back to 0
    double chod = 0;     // spin sense: 0 clockwise, 1 counterclockwise

    void create() override;
    void step() override;
};

// The point above a target where the crosshair sits.
inline constexpr double zamireni_lift = 20;

}  // namespace cinder
