// The red flash over the whole view when the player is hurt: a blood-red box that keeps itself over the view
// wherever it scrolls and fades out in 10 steps. Overlapping flashes add up.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objbloodbox : public Instance {
public:
    void create() override;
    void step() override;

private:
    void cover_view();
};

}  // namespace cinder
