// The object types the game already names but has not built yet. The start-up check accepts these names
// and refuses any other unknown one, so a typo never passes for a type to come; the list empties as they
// land.
#include "platform/type_ref.hpp"

namespace {
const bool registered = [] {
    cinder::register_types_to_come({});
    return true;
}();
}  // namespace
