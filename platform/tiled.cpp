/*
 * Reads a map saved by Tiled as JSON into a RoomData, or gives an error text that names the place
 * at fault. load_room reads the file and hands the text to parse_room, which runs read_room: the
 * map's own fields first, then the tilesets, then the layers, because tile ids are checked against
 * the tilesets. The helpers report trouble through fail(), with a `where` label built up on the
 * way down, and parse_room puts the file's label in front. The first fault ends the reading.
 */
#include "platform/tiled.hpp"

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json_error.hpp"

namespace cinder {

namespace {

using nlohmann::json;

// Thrown inside the reader only; parse_room turns it into the error text.
struct MapError {
    std::string text;
};

// Since it never returns, callers use a checked value on the next line with no else branch.
[[noreturn]] void fail(std::string text) { throw MapError{std::move(text)}; }

// Null means the key is absent; a key holding JSON null gives a pointer to that null, which the
// req_ and opt_ readers refuse as the wrong type. The pointer is good for as long as the document
// is.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

int as_int(const json& v, const char* key, const std::string& where) {
    // The parser stores 10.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v.is_number_integer()) fail(where + ": '" + key + "' is not a whole number");
    // The library keeps parsed non-negative integers as unsigned 64-bit. They are compared as
    // such, since 18446744073709551615 read as signed would be -1 and pass.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(INT_MAX)
                               : (v.get<int64_t>() > INT_MAX || v.get<int64_t>() < INT_MIN))
        fail(where + ": '" + key + "' is out of range");
    return int(v.get<int64_t>());
}

int req_int(const json& obj, const char* key, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) fail(where + " has no '" + key + "'");
    return as_int(*v, key, where);
}

// Used for sizes and counts that must not be zero: `columns`, for one, is a divisor when tiles are
// drawn.
int req_positive(const json& obj, const char* key, const std::string& where) {
    int n = req_int(obj, key, where);
    if (n <= 0) fail(where + ": '" + key + "' must be above 0, not " + std::to_string(n));
    return n;
}

// The fallback covers an absent key only: a value of the wrong type still fails, as in the other
// opt_ readers.
int opt_int(const json& obj, const char* key, int fallback, const std::string& where) {
    const json* v = member(obj, key);
    return v ? as_int(*v, key, where) : fallback;
}

double req_num(const json& obj, const char* key, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) fail(where + " has no '" + key + "'");
    if (!v->is_number()) fail(where + ": '" + key + "' is not a number");
    return v->get<double>();
}

double opt_num(const json& obj, const char* key, double fallback, const std::string& where) {
    return member(obj, key) ? req_num(obj, key, where) : fallback;
}

bool opt_bool(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where + ": '" + key + "' is not true or false");
    return v->get<bool>();
}

std::string opt_str(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(where + ": '" + key + "' is not text");
    return v->get<std::string>();
}

const json& req_array(const json& obj, const char* key, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) fail(where + " has no '" + key + "'");
    if (!v->is_array()) fail(where + ": '" + key + "' is not a list");
    return *v;
}

// "#RRGGBB" or "#AARRGGBB" (alpha ignored) to blue-green-red.
bool parse_colour(const std::string& text, unsigned& bgr) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned argb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        argb = (argb << 4) | unsigned(d);
    }
    // "#FF8000" arrives as 0xFF8000 and leaves as 0x0080FF, with red in the low byte. With eight
    // digits the alpha ends up in the top byte, which these masks skip.
    unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    bgr = (b << 16) | (g << 8) | r;
    return true;
}

// Appends the bytes to `out`; on false it may hold some already, so the caller must discard it.
// Empty text succeeds with no bytes.
bool decode_base64(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    uint32_t acc = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding) return false;  // padding only at the end
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (v < 0) return false;
        // Old bits may run off the top: only the low `bits` matter, and the cast to uint8_t drops
        // whatever lies above the byte taken.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return padding <= 2;
}

Props read_props(const json& owner, const std::string& where) {
    Props out;
    const json* list = member(owner, "properties");
    if (!list) return out;
    if (!list->is_array()) fail(where + ": 'properties' is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        std::string pos = where + ": property " + std::to_string(i + 1);
        if (!p.is_object()) fail(pos + " is not an object");
        std::string name = opt_str(p, "name", "", pos);
        if (name.empty()) fail(pos + " has no name");
        std::string pw = where + ": property '" + name + "'";
        std::string type = opt_str(p, "type", "string", pw);
        const json* v = member(p, "value");
        if (!v) fail(pw + " has no value");
        PropValue value;
        // Whole numbers, fractions and object values share one double, so whole numbers are exact
        // up to 2^53.
        if (type == "int" || type == "float" || type == "object") {
            if (!v->is_number()) fail(pw + ": value is not a number");
            value.kind = PropValue::number;
            value.num = v->get<double>();
        } else if (type == "string" || type == "color" || type == "file") {
            if (!v->is_string()) fail(pw + ": value is not text");
            value.kind = PropValue::string;
            value.str = v->get<std::string>();
        } else if (type == "bool") {
            if (!v->is_boolean()) fail(pw + ": value is not true or false");
            value.kind = PropValue::boolean;
            value.b = v->get<bool>();
        } else {
            fail(pw + " has unknown type '" + type + "'");
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

std::string read_text_file(const std::filesystem::path& path, bool& ok) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory can succeed on some systems, so the path must also be a regular file.
    // The error_code overload reports a failed lookup without throwing.
    ok = in.is_open() && std::filesystem::is_regular_file(path, ec);
    if (!ok) return {};
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file still counts as read: inserting no characters marks `text` as failed, not
    // `in`. The JSON parser then refuses it.
    ok = !in.bad();
    return text.str();
}

// `where` goes in front unchanged, so a caller passes its own ": " or nothing at all. Parse errors
// must be caught first, as json::exception is their base class.
json parse_json(std::string_view text, const std::string& where) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        std::string detail = e.what();
        if (auto at = detail.find(" at "); at != std::string::npos) detail = detail.substr(at + 1);
        fail(where + "not valid JSON (" + detail + ")");
    } catch (const json::exception&) {
        // A number out of the range of a double (1e400): the parser does not say where, so find it.
        fail(where + locate_json_fault(text).describe());
    }
}

// The fields shared by embedded tilesets and external tileset files.
void read_tileset_fields(const json& ts, const std::string& where, const std::filesystem::path& dir,
                         TileSet& out) {
    std::string image = opt_str(ts, "image", "", where);
    if (image.empty()) fail(where + " has no 'image' (only single-image tilesets are supported)");
    // Normalising turns both "maps/../img/a.png" and "img/a.png" into "img/a.png", with forward
    // slashes, so one image goes by one name.
    out.image = (dir / image).lexically_normal().generic_string();
    out.tilewidth = req_positive(ts, "tilewidth", where);
    out.tileheight = req_positive(ts, "tileheight", where);
    out.columns = req_positive(ts, "columns", where);
    out.tilecount = req_positive(ts, "tilecount", where);
}

TileSet read_tileset(const json& ts, size_t index, const std::filesystem::path& base_dir) {
    std::string where = "tileset " + std::to_string(index + 1);
    if (!ts.is_object()) fail(where + " is not an object");
    TileSet out;
    // The first gid belongs to the map's use of the tileset, so it is read from the map even when
    // the rest comes from another file.
    out.firstgid = req_positive(ts, "firstgid", where);
    if (member(ts, "source")) {
        std::string source = opt_str(ts, "source", "", where);
        where = "tileset '" + source + "'";
        std::filesystem::path path = base_dir / source;
        // Decided by the extension before reading, so that the message can say what to do rather
        // than report bad JSON.
        if (path.extension() == ".tsx") fail(where + " is an XML tileset; save it as a JSON tileset (.tsj)");
        bool ok = false;
        std::string text = read_text_file(path, ok);
        if (!ok) fail(where + ": cannot read " + path.generic_string());
        json doc = parse_json(text, where + ": ");
        if (!doc.is_object()) fail(where + ": not a tileset object");
        // The image path inside an external tileset is relative to that tileset's file, not to the
        // map.
        read_tileset_fields(doc, where, path.parent_path(), out);
    } else {
        if (std::string name = opt_str(ts, "name", "", where); !name.empty())
            where = "tileset '" + name + "'";
        read_tileset_fields(ts, where, base_dir, out);
    }
    return out;
}

std::vector<uint32_t> read_gids(const json& layer, const std::string& where) {
    const json* data = member(layer, "data");
    if (!data) {
        if (member(layer, "chunks")) fail(where + ": data is in chunks, as in an infinite map");
        fail(where + " has no 'data'");
    }
    std::string encoding = opt_str(layer, "encoding", "csv", where);
    std::string compression = opt_str(layer, "compression", "", where);
    std::vector<uint32_t> gids;
    if (encoding == "base64") {
        if (!compression.empty())
            fail(where + ": data is compressed (" + compression +
                 "); save the map with Tile Layer Format CSV or Base64 (uncompressed)");
        // get_ref below throws a library error on other types; this check gives a message with the
        // layer's name instead.
        if (!data->is_string()) fail(where + ": base64 data is not text");
        std::vector<uint8_t> bytes;
        const std::string& text = data->get_ref<const std::string&>();
        if (!decode_base64(text, bytes)) fail(where + ": data is not valid base64");
        if (bytes.size() % 4 != 0)
            fail(where + ": base64 data has " + std::to_string(bytes.size()) +
                 " bytes, not a whole number of tiles");
        gids.reserve(bytes.size() / 4);
        // Bytes 01 00 00 20 give 0x20000001: tile 1 with a flag bit set. Each byte is widened
        // first, as shifting a promoted int by 24 could run into its sign bit.
        for (size_t i = 0; i < bytes.size(); i += 4)  // little-endian, as Tiled writes it
            gids.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                           uint32_t(bytes[i + 3]) << 24);
    } else if (encoding == "csv") {
        if (!data->is_array()) fail(where + ": data is not a list of tiles");
        gids.reserve(data->size());
        for (size_t i = 0; i < data->size(); ++i) {
            const json& g = (*data)[i];
            // Flag bits can lift an id above INT_MAX, so as_int() would not do; negative and
            // fractional numbers fail the unsigned test.
            if (!g.is_number_unsigned() || g.get<uint64_t>() > UINT32_MAX)
                fail(where + ": tile " + std::to_string(i + 1) + " is not a tile id");
            gids.push_back(uint32_t(g.get<uint64_t>()));
        }
    } else {
        fail(where + " has unknown encoding '" + encoding + "'");
    }
    return gids;
}

class MapReader {
public:
    // Keeps a reference to the room and appends to it, so the room must outlive the reader and
    // hold its tilesets already. The map size is the default for layers that give none.
    MapReader(RoomData& room, int map_w, int map_h) : room_(room), map_w_(map_w), map_h_(map_h) {}

    // Layers in file order; groups are entered where they stand, their opacity and visibility passed down.
    void read_layers(const json& layers, const std::string& path, double opacity, bool visible) {
        for (size_t i = 0; i < layers.size(); ++i) {
            const json& layer = layers[i];
            std::string index_name = path + std::to_string(i + 1);
            if (!layer.is_object()) fail("layer " + index_name + " is not an object");
            std::string name = opt_str(layer, "name", "", "layer " + index_name);
            // Labels follow the nesting: an unnamed third layer inside the group "Ground" is
            // "Ground/3".
            std::string full = name.empty() ? index_name : path + name;
            std::string where = "layer '" + full + "'";
            std::string type = opt_str(layer, "type", "", where);
            // A layer at 0.5 in a group at 0.5 ends at 0.25, and a hidden group hides the tile
            // layers it holds.
            double layer_opacity = opacity * opt_num(layer, "opacity", 1, where);
            bool layer_visible = visible && opt_bool(layer, "visible", true, where);
            if (type == "tilelayer") {
                read_tile_layer(layer, name, where, layer_opacity, layer_visible);
            } else if (type == "objectgroup") {
                // Visibility and opacity are not passed on: the objects of a hidden layer are
                // still read.
                read_objects(layer, where);
            } else if (type == "group") {
                read_layers(req_array(layer, "layers", where), full + "/", layer_opacity, layer_visible);
            } else if (type == "imagelayer") {
                // not drawn by the game: rooms take their look from tile layers
            } else if (type.empty()) {
                fail(where + " has no 'type'");
            } else {
                fail(where + " has unknown type '" + type + "'");
            }
        }
    }

private:
    void read_tile_layer(const json& layer, const std::string& name, const std::string& where, double opacity,
                         bool visible) {
        TileLayer out;
        out.name = name;
        out.width = opt_int(layer, "width", map_w_, where);
        out.height = opt_int(layer, "height", map_h_, where);
        if (out.width <= 0 || out.height <= 0) fail(where + ": size must be above 0");
        out.gids = read_gids(layer, where);
        // Computed in 64 bits, since width times height can exceed an int. The match with the data
        // is what lets draw_tile_layers index `gids` by row and column without a further check.
        int64_t expected = int64_t(out.width) * out.height;
        if (int64_t(out.gids.size()) != expected)
            fail(where + ": data has " + std::to_string(out.gids.size()) + " tiles, expected " +
                 std::to_string(expected));
        for (size_t i = 0; i < out.gids.size(); ++i) {
            // The mask serves this check alone; `gids` keeps its flag bits. Gid 0 is an empty cell
            // and needs no tileset.
            uint32_t gid = out.gids[i] & gid_mask;
            if (gid != 0 && !held_by_a_tileset(gid))
                fail(where + ": tile at column " + std::to_string(i % out.width) + ", row " +
                     std::to_string(i / out.width) + " has gid " + std::to_string(gid) +
                     ", which no tileset holds");
        }
        out.opacity = opacity;
        out.visible = visible;
        room_.tiles.push_back(std::move(out));
    }

    void read_objects(const json& layer, const std::string& where) {
        const json* objects = member(layer, "objects");
        if (!objects) return;
        if (!objects->is_array()) fail(where + ": 'objects' is not a list");
        for (size_t i = 0; i < objects->size(); ++i) {
            const json& o = (*objects)[i];
            std::string ow = where + ": object ";
            // Runs before the object check so that its message has a label: find() on a value that
            // is not an object yields end(), and the position is used.
            if (const json* id = member(o, "id"); id && id->is_number_integer())
                ow += std::to_string(id->get<int64_t>());
            else
                ow += "#" + std::to_string(i + 1);
            if (!o.is_object()) fail(ow + " is not an object");
            RoomObject out;
            // The first non-empty one of the three gives the type, so an object's plain name
            // serves when it has no class.
            for (const char* key : {"class", "type", "name"}) {
                out.type = opt_str(o, key, "", ow);
                if (!out.type.empty()) break;
            }
            if (out.type.empty())
                fail(ow + " has no type" +
                     (member(o, "template") ? " (set the class on the object itself, not in a template)"
                                            : ""));
            out.x = req_num(o, "x", ow);
            out.y = req_num(o, "y", ow);
            out.props = read_props(o, ow);
            room_.objects.push_back(std::move(out));
        }
    }

    bool held_by_a_tileset(uint32_t gid) const {
        // The first test keeps the unsigned difference from wrapping. With firstgid 101 and 50
        // tiles, gid 150 passes (49 < 50) and 151 does not.
        for (const TileSet& ts : room_.tilesets)
            if (gid >= uint32_t(ts.firstgid) && gid - uint32_t(ts.firstgid) < uint32_t(ts.tilecount))
                return true;
        return false;
    }

    RoomData& room_;
    int map_w_, map_h_;
};

RoomData read_room(std::string_view text, const std::string& file_label,
                   const std::filesystem::path& base_dir) {
    json doc = parse_json(text, "");
    if (!doc.is_object()) fail("map is not a JSON object");
    if (opt_bool(doc, "infinite", false, "map"))
        fail("map is infinite, which rooms cannot be; uncheck Infinite in the map properties");
    RoomData room;
    // "rooms/forest.tmj" gives the room name "forest".
    room.name = std::filesystem::path(file_label).stem().string();
    int map_w = req_positive(doc, "width", "map");
    int map_h = req_positive(doc, "height", "map");
    room.tilewidth = req_positive(doc, "tilewidth", "map");
    room.tileheight = req_positive(doc, "tileheight", "map");
    // Tested in 64 bits before the int products below, which could otherwise overflow.
    if (int64_t(map_w) * room.tilewidth > INT_MAX || int64_t(map_h) * room.tileheight > INT_MAX)
        fail("map is too large");
    room.width = map_w * room.tilewidth;
    room.height = map_h * room.tileheight;
    if (std::string colour = opt_str(doc, "backgroundcolor", "", "map"); !colour.empty())
        if (!parse_colour(colour, room.background_bgr))
            fail("map: backgroundcolor '" + colour + "' is not #RRGGBB or #AARRGGBB");
    room.props = read_props(doc, "map");
    // Tilesets may be missing, in which case only empty tiles pass; the layer list is required.
    if (member(doc, "tilesets")) {
        const json& tilesets = req_array(doc, "tilesets", "map");
        for (size_t i = 0; i < tilesets.size(); ++i)
            room.tilesets.push_back(read_tileset(tilesets[i], i, base_dir));
    }
    // Comes after the tilesets, which held_by_a_tileset() searches. The empty path, full opacity
    // and true are the starting values that nested layers build on.
    MapReader(room, map_w, map_h).read_layers(req_array(doc, "layers", "map"), "", 1.0, true);
    return room;
}

}  // namespace

// Returns the first match, so the earlier of two equal names wins. The pointer leads into `props`
// and is lost when that changes or goes away.
const PropValue* find_prop(const Props& props, std::string_view name) {
    for (const auto& [key, value] : props)
        if (key == name) return &value;
    return nullptr;
}

LoadResult parse_room(std::string_view json_text, const std::string& file_label,
                      const std::filesystem::path& base_dir) {
    LoadResult result;
    try {
        // read_room returns a complete room or throws, so on failure result.room keeps its initial
        // state.
        result.room = read_room(json_text, file_label, base_dir);
    } catch (const MapError& e) {
        // MapError does not derive from std::exception, so it needs a handler of its own.
        result.error = file_label + ": " + e.text;
    } catch (const std::exception& e) {
        result.error = file_label + ": " + e.what();
    } catch (...) {
        result.error = file_label + ": unreadable map";
    }
    return result;
}

LoadResult load_room(const std::filesystem::path& tmj) {
    LoadResult result;
    try {
        bool ok = false;
        std::string text = read_text_file(tmj, ok);
        if (!ok) {
            result.error = tmj.generic_string() + ": cannot read the file";
            return result;
        }
        // The map's own directory is the base for its tileset and image paths.
        return parse_room(text, tmj.generic_string(), tmj.parent_path());
    } catch (const std::exception& e) {
        // Reached by failures outside parse_room, such as a path conversion or lack of memory
        // while reading; parse_room handles those of the parsing.
        result.error = tmj.generic_string() + ": " + e.what();
    } catch (...) {
        result.error = tmj.generic_string() + ": unreadable map";
    }
    return result;
}

}  // namespace cinder
