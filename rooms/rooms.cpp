// The room order: the first room opens at start-up; "next room" follows this list.
#include "platform/engine.hpp"

namespace {
const bool registered = [] {
    cinder::register_rooms({
        {"logoroom", nullptr},
    });
    return true;
}();
}  // namespace
