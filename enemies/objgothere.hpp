// The mark of a move order at the point a soldier was sent to: it plays once and is gone.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objgothere : public Instance {
public:
    void create() override;
    void animation_end() override;
};

}  // namespace cinder
