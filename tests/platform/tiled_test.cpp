/*
 * Checks that loading a Tiled map yields the expected room, and that a broken map yields an error
 * text instead. load_room takes a path; parse_room takes the JSON text, a label for its errors and
 * a directory, so maps changed in memory can be tested without files. Both return a LoadResult
 * whose room is set on success and whose error explains a failure, so the success tests assert on
 * room before they dereference it. Most input comes from the fixture directory; the external
 * tileset test writes its own files, and the malformed cases spoil copies of one valid map.
 */
#include "platform/tiled.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cinder {
namespace {

using nlohmann::json;

const std::filesystem::path rooms_dir = std::filesystem::path(CINDER_FIXTURE_DIR) / "rooms";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string
// here, and json::parse then throws on it, so a missing fixture still fails the test that uses it.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent directories are made first because ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of its statement and a load right after it
// sees the whole text.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Works on the text of the path and never touches the disk, so the file named need not exist:
// "rooms/../tiles/ground.png" becomes "tiles/ground.png", with forward slashes.
std::string normal(const std::filesystem::path& p) { return p.lexically_normal().generic_string(); }

TEST(Tiled, ReadsRoomSizeTilesObjectsAndPropertiesInFileOrder) {
    LoadResult r = load_room(rooms_dir / "valid.tmj");
    ASSERT_TRUE(r.room) << r.error;
    const RoomData& room = *r.room;
    EXPECT_EQ(room.name, "valid");
    EXPECT_EQ(room.width, 4 * 32);
    EXPECT_EQ(room.height, 3 * 32);
    EXPECT_EQ(room.tilewidth, 32);
    EXPECT_EQ(room.tileheight, 32);
    EXPECT_EQ(room.background_bgr, 0x302010u);  // #ff102030: alpha dropped, red in the low byte

    ASSERT_EQ(room.tilesets.size(), 1u);
    const TileSet& ts = room.tilesets[0];
    EXPECT_EQ(ts.firstgid, 1);
    // The map names its image relative to its own directory; the loader must join the two and fold
    // the "..", or this comparison of plain strings fails.
    EXPECT_EQ(ts.image, normal(rooms_dir / "../tiles/ground.png"));
    EXPECT_EQ(ts.tilewidth, 32);
    EXPECT_EQ(ts.tileheight, 32);
    EXPECT_EQ(ts.columns, 2);
    EXPECT_EQ(ts.tilecount, 4);

    // The image layer is skipped; the grouped layer stands in place, with its group's opacity and visibility.
    ASSERT_EQ(room.tiles.size(), 2u);
    const TileLayer& ground = room.tiles[0];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.width, 4);
    EXPECT_EQ(ground.height, 3);
    // Twelve ids for 4 by 3 tiles, row after row. 0 is an empty cell, and the flip flag stays in
    // the id, so code that looks up a tile must mask it off first.
    EXPECT_EQ(ground.gids, (std::vector<uint32_t>{1, 2, 2, 1, 3, 0, gid_flip_horizontal | 2, 4, 1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(ground.opacity, 1);
    EXPECT_TRUE(ground.visible);
    EXPECT_EQ(room.tiles[1].name, "overlay");
    EXPECT_DOUBLE_EQ(room.tiles[1].opacity, 0.25);
    EXPECT_FALSE(room.tiles[1].visible);

    // Creation order: layers in file order (groups entered in place), objects in file order, not by id.
    struct Expected {
        const char* type;
        double x, y;
        size_t props;
    };
    // Type, position and number of properties, in the order the objects must come out. The
    // fractional position of the second one shows that coordinates are not rounded to whole
    // pixels.
    const Expected expected[] = {{"objstartvariables", 16, 16, 0}, {"objplayer", 64.5, 48.25, 2},
                                 {"objcasovac", 0, 0, 0},          {"objmaptlacitko", 100, 20, 1},
                                 {"objmaptlacitko", 100, 70, 1},   {"objdiablocker", 120, 90, 4}};
    // An assertion, not an expectation: the loop below indexes room.objects by the length of this
    // table.
    ASSERT_EQ(room.objects.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(room.objects[i].type, expected[i].type);
        EXPECT_DOUBLE_EQ(room.objects[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(room.objects[i].y, expected[i].y);
        EXPECT_EQ(room.objects[i].props.size(), expected[i].props);
    }
    // The two objmaptlacitko entries share a type, so their mujindex values, 3 and then 0, tell
    // them apart and prove that each kept its own properties.
    EXPECT_EQ(room.objects[3].props[0].first, "mujindex");
    EXPECT_EQ(room.objects[3].props[0].second.num, 3);
    EXPECT_EQ(room.objects[4].props[0].second.num, 0);

    const Props& player = room.objects[1].props;
    EXPECT_EQ(player[0].first, "zivot");
    EXPECT_EQ(player[0].second.kind, PropValue::number);
    EXPECT_EQ(player[0].second.num, 100);
    EXPECT_EQ(player[1].first, "label");
    EXPECT_EQ(player[1].second.kind, PropValue::string);
    EXPECT_EQ(player[1].second.str, "north gate");

    const Props& blocker = room.objects[5].props;
    ASSERT_EQ(blocker.size(), 4u);
    EXPECT_EQ(blocker[0].second.kind, PropValue::number);
    EXPECT_EQ(blocker[0].second.num, 38.5);
    EXPECT_EQ(blocker[1].second.kind, PropValue::boolean);
    EXPECT_TRUE(blocker[1].second.b);
    EXPECT_EQ(blocker[2].second.kind, PropValue::string);  // colours stay text
    EXPECT_EQ(blocker[2].second.str, "#ff00ff00");
    EXPECT_EQ(blocker[3].second.kind, PropValue::string);  // no type means string
    EXPECT_EQ(blocker[3].second.str, "untyped means text");

    ASSERT_EQ(room.props.size(), 3u);
    EXPECT_EQ(room.props[0].first, "music");
    EXPECT_EQ(room.props[0].second.str, "so_human1");
    EXPECT_EQ(room.props[1].first, "dark");
    EXPECT_EQ(room.props[1].second.kind, PropValue::boolean);
    EXPECT_FALSE(room.props[1].second.b);
    // find_prop hands back a pointer into the list, or null for a name that is not there; the null
    // check has to come before the value is read.
    const PropValue* trees = find_prop(room.props, "trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_EQ(trees->num, 2);
    EXPECT_EQ(find_prop(room.props, "absent"), nullptr);
}

TEST(Tiled, ReadsUncompressedBase64Data) {
    LoadResult r = load_room(rooms_dir / "base64.tmj");
    ASSERT_TRUE(r.room) << r.error;
    ASSERT_EQ(r.room->tiles.size(), 1u);
    // The same list of ids as plain JSON data would give, flip flag included: the encoding must
    // not show in the result.
    EXPECT_EQ(r.room->tiles[0].gids, (std::vector<uint32_t>{1, 2, 0, 3, gid_flip_vertical | 1, 1}));
    EXPECT_EQ(r.room->width, 48);
    EXPECT_EQ(r.room->height, 32);
    EXPECT_EQ(r.room->background_bgr, 0u);
    EXPECT_TRUE(r.room->objects.empty());
}

TEST(Tiled, ReadsExternalTilesetRelativeToTheMapAndItsImageRelativeToTheTileset) {
    // The process id in the name keeps test runs that go on side by side out of each other's
    // files.
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("tiled_external_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(dir);
    // Map, tileset and image get three different directories, so a path resolved against the wrong
    // one cannot match by chance. No PNG is written: loading must succeed without the image file.
    write_file(dir / "rooms" / "sets" / "ground.tsj",
               R"({"columns":4,"image":"../art/ground.png","imageheight":32,"imagewidth":64,
                   "name":"ground","tilecount":8,"tileheight":16,"tilewidth":16,"type":"tileset"})");
    json map = json::parse(read_file(rooms_dir / "base64.tmj"));
    // Replaces the embedded tileset by a reference. firstgid stays in the map, since it belongs to
    // the map's use of the tileset and not to the tileset file.
    map["tilesets"] = json::array({{{"firstgid", 1}, {"source", "sets/ground.tsj"}}});
    write_file(dir / "rooms" / "outside.tmj", map.dump());

    LoadResult r = load_room(dir / "rooms" / "outside.tmj");
    ASSERT_TRUE(r.room) << r.error;
    ASSERT_EQ(r.room->tilesets.size(), 1u);
    const TileSet& ts = r.room->tilesets[0];
    EXPECT_EQ(ts.firstgid, 1);
    // Resolved from rooms/sets this folds to rooms/art/ground.png; resolved from the map's own
    // directory it would be art/ground.png beside rooms.
    EXPECT_EQ(ts.image, normal(dir / "rooms/sets/../art/ground.png"));
    EXPECT_EQ(ts.columns, 4);
    EXPECT_EQ(ts.tilecount, 8);
    std::filesystem::remove_all(dir);
}

// Each case breaks the valid fixture in one place; the error must name the file and the entry at fault.
TEST(Tiled, MalformedMapsGiveAnErrorNamingFileAndEntry) {
    const json valid = json::parse(read_file(rooms_dir / "valid.tmj"));
    struct Case {
        const char* what;
        // Edits a fresh copy of the valid map in place; error is a part of the message expected
        // afterwards. Positions in the messages are not uniform: data[2] is reported as tile 3,
        // counted from one, while data[5] in a map 4 wide is column 1, row 1, counted from zero.
        std::function<void(json&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"missing width", [](json& m) { m.erase("width"); }, "map has no 'width'"},
        {"zero tile height", [](json& m) { m["tileheight"] = 0; },
         "map: 'tileheight' must be above 0, not 0"},
        {"fractional width", [](json& m) { m["width"] = 4.5; }, "map: 'width' is not a whole number"},
        {"infinite map", [](json& m) { m["infinite"] = true; }, "map is infinite"},
        {"bad background colour", [](json& m) { m["backgroundcolor"] = "#12345"; },
         "map: backgroundcolor '#12345' is not #RRGGBB or #AARRGGBB"},
        {"no layers", [](json& m) { m.erase("layers"); }, "map has no 'layers'"},
        {"short data", [](json& m) { m["layers"][0]["data"].erase(11); },
         "layer 'ground': data has 11 tiles, expected 12"},
        {"tile id not a number", [](json& m) { m["layers"][0]["data"][2] = "x"; },
         "layer 'ground': tile 3 is not a tile id"},
        {"gid past every tileset", [](json& m) { m["layers"][0]["data"][5] = 9; },
         "layer 'ground': tile at column 1, row 1 has gid 9, which no tileset holds"},
        {"compressed data",
         [](json& m) {
             m["layers"][0]["encoding"] = "base64";
             // The compression entry alone has to cause the refusal, so the message names the
             // method and not a fault in the data.
             m["layers"][0]["compression"] = "zlib";
             m["layers"][0]["data"] = "eJxjZGBgAAAADAAF";
         },
         "layer 'ground': data is compressed (zlib)"},
        {"base64 not a whole number of tiles",
         [](json& m) {
             m["layers"][0]["encoding"] = "base64";
             // Eight base64 characters without padding make 6 bytes. A tile id takes 4, so one id
             // and a half are left.
             m["layers"][0]["data"] = "AQAAAAIA";
         },
         "layer 'ground': base64 data has 6 bytes, not a whole number of tiles"},
        {"invalid base64",
         [](json& m) {
             m["layers"][0]["encoding"] = "base64";
             // Four characters are a valid length; the fault is the asterisk, which is not in the
             // base64 alphabet.
             m["layers"][0]["data"] = "AQ*A";
         },
         "layer 'ground': data is not valid base64"},
        {"chunked tile layer",
         [](json& m) {
             // The data entry goes as well, so that the layer looks like one stored in chunks and
             // the error must say so instead of reporting missing data.
             m["layers"][0].erase("data");
             m["layers"][0]["chunks"] = json::array();
         },
         "layer 'ground': data is in chunks"},
        {"unknown layer type", [](json& m) { m["layers"][1]["type"] = "portal"; },
         "layer 'actors' has unknown type 'portal'"},
        {"object without type", [](json& m) { m["layers"][1]["objects"][0].erase("class"); },
         "layer 'actors': object 4 has no type"},
        {"object in a group without type",
         [](json& m) { m["layers"][2]["layers"][1]["objects"][1]["type"] = ""; },
         "layer 'menu/buttons': object 5 has no type"},
        {"object without x", [](json& m) { m["layers"][1]["objects"][1].erase("x"); },
         "layer 'actors': object 1 has no 'x'"},
        {"unknown property type",
         [](json& m) { m["layers"][1]["objects"][1]["properties"][0]["type"] = "vector"; },
         "layer 'actors': object 1: property 'zivot' has unknown type 'vector'"},
        {"class property",
         [](json& m) {
             m["properties"][0] = {{"name", "p"}, {"type", "class"}, {"value", {}}};
         },
         "map: property 'p' has unknown type 'class'"},
        {"property value of the wrong kind", [](json& m) { m["properties"][2]["value"] = "two"; },
         "map: property 'trees': value is not a number"},
        {"property without a name", [](json& m) { m["properties"][1].erase("name"); },
         "map: property 2 has no name"},
        {"missing external tileset",
         [](json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "nowhere.tsj"}};
         },
         "tileset 'nowhere.tsj': cannot read"},
        {"XML tileset",
         [](json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "ground.tsx"}};
         },
         "tileset 'ground.tsx' is an XML tileset"},
        {"tileset without image", [](json& m) { m["tilesets"][0].erase("image"); },
         "tileset 'ground' has no 'image'"},
        {"tileset without firstgid", [](json& m) { m["tilesets"][0].erase("firstgid"); },
         "tileset 1 has no 'firstgid'"},
        {"not an object at the top", [](json& m) { m = json::array(); }, "map is not a JSON object"},
    };
    // No such file is needed: parse_room gets the text directly and uses the label as the start of
    // its errors.
    const std::string label = "assets/rooms/broken.tmj";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for every case, or the damage of earlier cases would add up and hide which
        // one caused the error.
        json map = valid;
        c.spoil(map);
        LoadResult r = parse_room(map.dump(), label, rooms_dir);
        EXPECT_FALSE(r.room);
        // rfind with position 0 can match at the very start and nowhere else, so this is a test
        // for a prefix.
        EXPECT_EQ(r.error.rfind(label + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(Tiled, FilesThatCannotBeReadGiveAnErrorInsteadOfThrowing) {
    struct Case {
        std::filesystem::path path;
        const char* error;
    };
    // The last path is a directory. On POSIX systems opening one for reading can succeed and the
    // read fail afterwards, so a check of the open alone would not be enough.
    const Case cases[] = {
        {rooms_dir / "bad_json.tmj", "not valid JSON (at line 4, column"},
        {rooms_dir / "no_such_room.tmj", "cannot read the file"},
        {rooms_dir, "cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Declared outside the macro, because the checks after it read the result.
        LoadResult r;
        EXPECT_NO_THROW(r = load_room(c.path));
        EXPECT_FALSE(r.room);
        EXPECT_EQ(r.error.rfind(c.path.generic_string() + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_NE(parse_room("", "empty.tmj", {}).error.find("empty.tmj: not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace cinder
