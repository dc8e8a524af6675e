// The object types the game already names but has not built yet. The start-up check accepts these names
// and refuses any other unknown one, so a typo never passes for a type to come; the list empties as they land.
#include "platform/type_ref.hpp"

namespace {
const bool registered = [] {
    cinder::register_types_to_come({
        "objbarikada0", "objbarikada90", "objbarikada180", "objbarikada270",  // the barricades
        "objzombie",                                                          // the wave zombie
        "objbardinscene1", "objbardinscene2", "objplayerscene2",              // the cut-scenes' shooters
        "objstrom", "objdesertprop1", "objprop1", "objprop2",                 // trees and solid props
        "objtower",                                                           // the towers
        "objpet",                                                             // the pet
        "objviewmouse",                                                       // the spectator camera
        "objmousepressed",                                                    // the soldiers' selection probe
        "objakolyta",                                                         // the dungeon boss
    });
    return true;
}();
}  // namespace
