// Any text as a room map: either a room whose layers hold what their sizes say, or an error that names the
// file (with a line and column for text that is not JSON).
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/tiled.hpp"

using namespace cinder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string label = "fuzzed.tmj";
    LoadResult r = parse_room(fuzz::as_text(data, size), label, CINDER_FUZZ_ROOM_DIR);
    if (!r.room) {
        fuzz::require(r.error.rfind(label + ": ", 0) == 0 && r.error.size() > label.size() + 2,
                      "the error does not name the file: " + r.error);
        // The parser's own faults: text that is not JSON, or a number beyond a double. The map's own words
        // quoted in an error (a layer's encoding) are not such a fault.
        const std::string what = r.error.substr(label.size() + 2);
        if (what.rfind("not valid JSON", 0) == 0 ||
            (what.rfind("number ", 0) == 0 && what.find(" is too large at ") != std::string::npos))
            fuzz::require(what.find("line ") != std::string::npos, "no line in: " + r.error);
        return 0;
    }
    const RoomData& room = *r.room;
    fuzz::require(room.tilewidth > 0 && room.tileheight > 0, "a room without a tile size");
    for (const TileLayer& layer : room.tiles)
        fuzz::require(
            layer.gids.size() == static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height),
            "layer " + layer.name + " holds a different number of tiles than its size");
    return 0;
}
