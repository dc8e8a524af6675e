// Rooms read from Tiled maps (.tmj): size, tile layers, placed objects in creation order, custom properties.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cinder {

// A custom property's value: int, float and object are numbers; string, color and file are strings.
struct PropValue {
    enum Kind { number, string, boolean } kind = number;
    double num = 0;
    std::string str;
    bool b = false;
};

using Props = std::vector<std::pair<std::string, PropValue>>;  // in file order

// The first property with that name, or nullptr.
const PropValue* find_prop(const Props& props, std::string_view name);

// A placed object: type name (class, else type, else name), position as Tiled gives it, properties.
struct RoomObject {
    std::string type;
    double x = 0, y = 0;
    Props props;
};

struct TileSet {
    int firstgid = 0;
    std::string image;  // resolved relative to the file that names it (the map or the external tileset)
    int tilewidth = 0, tileheight = 0, columns = 0, tilecount = 0;
};

// Tile flip flags in the high bits of a gid; the rest is the tile's global id.
inline constexpr uint32_t gid_flip_horizontal = 0x80000000u, gid_flip_vertical = 0x40000000u,
                          gid_flip_diagonal = 0x20000000u, gid_rotate_hex = 0x10000000u;
inline constexpr uint32_t gid_mask = 0x0FFFFFFFu;

struct TileLayer {
    std::string name;
    int width = 0, height = 0;   // in tiles
    std::vector<uint32_t> gids;  // row by row, 0 for no tile, flip bits kept
    double opacity = 1;          // times the opacity of enclosing groups
    bool visible = true;         // false when the layer or an enclosing group is hidden
};

struct RoomData {
    std::string name;           // the map file's name without extension
    int width = 0, height = 0;  // in pixels: map width times tile width, map height times tile height
    int tilewidth = 0, tileheight = 0;
    unsigned background_bgr = 0;  // "backgroundcolor" as a blue-green-red integer; 0 when absent
    std::vector<TileSet> tilesets;
    std::vector<TileLayer> tiles;     // in layer order, bottom first
    std::vector<RoomObject> objects;  // creation order: object layers in file order, objects in file order
    Props props;                      // the room's custom properties
};

// Either a room or an error naming the file and the entry at fault.
struct LoadResult {
    std::optional<RoomData> room;
    std::string error;
};

// Reads a map file; external tilesets are read relative to it. Never throws.
LoadResult load_room(const std::filesystem::path& tmj);

// Reads map text; file_label prefixes every error, base_dir resolves tileset paths. Never throws.
LoadResult parse_room(std::string_view json_text, const std::string& file_label,
                      const std::filesystem::path& base_dir);

}  // namespace cinder
