// The object types the game already names but has not built yet. The start-up check accepts these names
// and refuses any other unknown one, so a typo never passes for a type to come; the list empties as they
// land.
#include "platform/type_ref.hpp"

namespace {
const bool registered = [] {
    cinder::register_types_to_come({
        "objnobuildzone",                                   // where nothing may be built
        "objdialogplayer",                                  // the tutorial's controller
        "objstewart", "objjack", "objaldin",                // the guide and the survivors
        "objterc270", "objterc315",                         // the shooting targets
        "objbombbarrel",                                    // the explosive barrel
        "objdodvacettri", "objdiablocker", "objblocker21",  // the story's blockers
        "objquesttrigger",                                  // the tutorial's quest trigger
    });
    return true;
}();
}  // namespace
