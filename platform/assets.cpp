/*
 * Turns a folder of JSON fragments into named sprites, checking each entry's fields before callers
 * can see the result. Parsing helpers throw EntryError from the depth where they notice a fault;
 * load_dir catches it, puts the file and sprite name in front, and reports through failed. Parsed
 * sprites gather in a local map that replaces the bank's map only after the last fragment passes.
 * Lookups read that map first; in get, a name it lacks receives a placeholder kept in a second
 * map, which loading does not touch.
 */
#include "platform/assets.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/log.hpp"

namespace cinder {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A fault in one manifest entry; the caller adds the file and the sprite's name.
struct EntryError {
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw EntryError{std::move(what)}; }

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

double number(const json& j, const std::string& what) {
    if (!j.is_number()) fail(what + " must be a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(what + " must be a finite number");
    return v;
}

// Goes through double, so 32.0 is accepted while 2.5, 0 and 2000000 are refused. The upper limit
// also keeps the cast to int in range.
int positive_int(const json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) fail(std::string("missing ") + in_quotes(key));
    double v = number(*it, in_quotes(key));
    if (v != std::floor(v) || v < 1 || v > 1e6)
        fail(in_quotes(key) + " must be a whole number of at least 1");
    return static_cast<int>(v);
}

Vec2 point(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) fail(what + " must be a point [x, y]");
    return {number(j[0], what), number(j[1], what)};
}

// Empty when the outline is a convex polygon; otherwise why it is not.
std::string convex_problem(const std::vector<Vec2>& poly) {
    const size_t n = poly.size();
    if (n < 3) return "needs at least 3 points";
    // The first corner that bends sets the sign and each later bend must match it. Where three
    // points lie on one line the cross product is 0 and the corner is let through, so extra points
    // along a straight edge are allowed.
    int sign = 0;
    // area2 adds up twice the signed area and turning the signed corner angles. For the square
    // (0,0), (1,0), (1,1), (0,1) area2 ends at 2 and turning at four times pi/2, one full turn; a
    // five-pointed star drawn in one stroke would reach two.
    double turning = 0, area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
        Vec2 e1 = b - a, e2 = c - b;
        area2 += a.x * b.y - b.x * a.y;
        double cross = e1.x * e2.y - e1.y * e2.x;
        if ((e1.x == 0 && e1.y == 0) || (e2.x == 0 && e2.y == 0)) continue;
        turning += std::atan2(cross, e1.x * e2.x + e1.y * e2.y);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return "is not convex (it turns the other way at point " + std::to_string((i + 1) % n) +
                   "); compose the outline from convex parts with \"polygons\"";
    }
    // Points all on one line never set a sign, so the loop does not refuse them; their zero area
    // does.
    if (area2 == 0) return "has no area";
    // A star turns the same way at every point but winds round more than once.
    if (std::fabs(std::fabs(turning) - 2 * pi) > 1e-6) return "crosses itself";
    return {};
}

std::vector<Vec2> polygon(const json& j, const std::string& what) {
    if (!j.is_array()) fail(what + " must be a list of points");
    std::vector<Vec2> poly;
    for (size_t i = 0; i < j.size(); ++i) poly.push_back(point(j[i], what + " point " + std::to_string(i)));
    if (std::string problem = convex_problem(poly); !problem.empty()) fail(what + " " + problem);
    return poly;
}

// The string "none" gives a Shape without parts; a list of polygons gives one part for each.
// Outlines go through polygon, which refuses a concave one, so such a shape has to be split into
// several convex parts.
Shape parse_shape(const json& j) {
    if (j.is_string()) {
        if (j.get<std::string>() == "none") return {};
        fail("\"shape\" must be \"none\" or an object with \"box\", \"polygon\" or \"polygons\"");
    }
    if (!j.is_object() || j.size() != 1)
        fail(
            "\"shape\" must be \"none\" or an object with exactly one of \"box\", \"polygon\", \"polygons\"");
    const std::string& kind = j.begin().key();
    const json& v = j.begin().value();
    if (kind == "box") {
        if (!v.is_array() || v.size() != 4) fail("\"box\" must be [left, top, right, bottom]");
        double l = number(v[0], "\"box\""), t = number(v[1], "\"box\""), r = number(v[2], "\"box\""),
               b = number(v[3], "\"box\"");
        if (l > r || t > b) fail("\"box\" must have left <= right and top <= bottom");
        return Shape::box(l, t, r, b);
    }
    if (kind == "polygon") return Shape{{polygon(v, "\"polygon\"")}};
    if (kind == "polygons") {
        if (!v.is_array() || v.empty()) fail("\"polygons\" must be a non-empty list of polygons");
        Shape s;
        for (size_t i = 0; i < v.size(); ++i)
            s.parts.push_back(polygon(v[i], "\"polygons\"[" + std::to_string(i) + "]"));
        return s;
    }
    fail("unknown shape kind " + in_quotes(kind) + " (use \"box\", \"polygon\" or \"polygons\")");
}

// Refuses a field it does not know, so a misspelt optional field is reported instead of silently
// taking its default. The frame count and cell size are taken as given and not compared with the
// strip, whose file is only checked to exist.
Sprite parse_entry(const std::string& name, const json& e, const fs::path& dir) {
    static const std::set<std::string, std::less<>> known{"file",   "frames", "width",
                                                          "height", "origin", "shape"};
    if (!e.is_object()) fail("must be an object");
    for (const auto& [key, v] : e.items())
        if (!known.count(key)) fail("unknown field " + in_quotes(key));
    Sprite s;
    s.name = name;
    auto file = e.find("file");
    if (file == e.end()) fail("missing \"file\"");
    if (!file->is_string() || file->get<std::string>().empty()) fail("\"file\" must be a file name");
    fs::path path = (dir / file->get<std::string>()).lexically_normal();
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined reads as not found instead of
    // throwing past the EntryError handler.
    if (!fs::is_regular_file(path, ec)) fail("file " + in_quotes(path.string()) + " not found");
    s.file = path.string();
    s.frames = positive_int(e, "frames");
    s.width = positive_int(e, "width");
    s.height = positive_int(e, "height");
    if (auto o = e.find("origin"); o != e.end()) {
        Vec2 p = point(*o, "\"origin\"");
        s.origin_x = p.x;
        s.origin_y = p.y;
    }
    auto shape = e.find("shape");
    // A missing "shape" means the whole cell, while "none" means an empty shape; the two are not
    // interchangeable.
    s.shape = shape == e.end() ? Shape::box(0, 0, s.width, s.height) : parse_shape(*shape);
    return s;
}

bool failed(std::string* error, const std::string& what) {
    debug_log("sprites: " + what);
    if (error) *error = what;
    return false;
}

}  // namespace

bool SpriteBank::load_dir(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return failed(error, dir.string() + ": not a folder");
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(dir, ec))
        if (item.path().extension() == ".json" && item.is_regular_file(ec)) files.push_back(item.path());
    if (ec) return failed(error, dir.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting keeps the file named as holding the first definition
    // the same on each run.
    std::sort(files.begin(), files.end());

    std::map<std::string, Sprite, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> defined_in;
    for (const auto& path : files) {
        const std::string where = path.string();
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) return failed(error, where + ": cannot be read");

        // The parser keeps only the last of two equal keys, so catch a name given twice in one file as it
        // reads.
        std::string twice, depth1_key;
        std::set<std::string> seen;
        json root;
        try {
            // Depth counts the open objects: in {"sprites": {"hero": {"file": ...}}} the key
            // "sprites" arrives at depth 1, "hero" at 2 and "file" at 3, so only sprite names
            // enter seen. Returning true keeps the value in the parsed tree.
            root = json::parse(text, [&](int depth, json::parse_event_t ev, json& parsed) {
                if (ev != json::parse_event_t::key) return true;
                if (depth == 1)
                    depth1_key = parsed.get<std::string>();
                else if (depth == 2 && depth1_key == "sprites" &&
                         !seen.insert(parsed.get<std::string>()).second && twice.empty())
                    twice = parsed.get<std::string>();
                return true;
            });
        } catch (const json::exception& x) {
            return failed(error, where + ": bad JSON: " + x.what());
        }
        if (!twice.empty())
            return failed(error, where + ": sprite " + in_quotes(twice) + ": defined twice in this file");
        // contains has to run before root["sprites"], since that operator on a non-const object
        // inserts a null member for a missing key.
        if (!root.is_object() || root.size() != 1 || !root.contains("sprites") ||
            !root["sprites"].is_object())
            return failed(error, where + ": must be {\"sprites\": {NAME: {...}, ...}}");

        for (const auto& [name, entry] : root["sprites"].items()) {
            const std::string what = where + ": sprite " + in_quotes(name);
            if (auto dup = defined_in.find(name); dup != defined_in.end())
                return failed(error, what + ": defined twice (first in " + dup->second + ")");
            try {
                loaded.emplace(name, parse_entry(name, entry, path.parent_path()));
                defined_in.emplace(name, where);
            } catch (const EntryError& x) {
                return failed(error, what + ": " + x.what);
            }
        }
    }
    // Placeholders survive the load, but a name that is now defined is found in sprites_ first, so
    // get stops returning its placeholder.
    sprites_ = std::move(loaded);
    return true;
}

const Sprite* SpriteBank::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// The reference stays valid while other names are added, because map nodes do not move. A second
// request for an unknown name stops at placeholders_, which keeps unknown_ free of repeats.
const Sprite& SpriteBank::get(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (auto it = placeholders_.find(name); it != placeholders_.end()) return it->second;
    Sprite s;
    s.name = std::string(name);
    s.frames = 1;
    s.width = s.height = placeholder_size;
    s.origin_x = s.origin_y = placeholder_size / 2.0;
    s.shape = Shape::box(0, 0, placeholder_size, placeholder_size);
    s.missing = true;
    log_once("sprite:" + s.name, "sprites: unknown sprite " + in_quotes(name) + ", drawn as a placeholder");
    unknown_.push_back(s.name);
    return placeholders_.emplace(s.name, std::move(s)).first->second;
}

std::vector<std::string> SpriteBank::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

SpriteBank& sprites() {
    static SpriteBank bank;
    return bank;
}

}  // namespace cinder
