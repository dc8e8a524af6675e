// A tongue of a torch's flame: it rises, shrinks through zero and fades out in about 33 running steps; a
// pause holds it where it is.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objtorchfire : public Instance {
public:
    void create() override;
    void step() override;
};

}  // namespace cinder
