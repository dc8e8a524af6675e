// The sprite manifest: each sprite's strip file, frame size, origin and collision shape, read from JSON
// fragments.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

// One sprite: `frames` cells of width x height side by side in one horizontal strip.
struct Sprite {
    std::string name;
    std::string file;  // resolved path of the SVG or PNG strip
    int frames = 1, width = 0, height = 0;
    double origin_x = 0, origin_y = 0;
    Shape shape;           // sprite pixels from the cell's top-left; empty when the manifest says "none"
    bool missing = false;  // a placeholder for a name the manifest does not define
};

// Size of the placeholder given for an unknown name (one frame, origin at its centre, box shape).
inline constexpr int placeholder_size = 32;

class SpriteBank {
public:
    // Reads every *.json fragment in `dir` (in name order) and replaces the bank's sprites with them.
    // Reads no image. On failure the bank is unchanged and `error` names the file and the entry.
    // Sprite references from an earlier load are invalid after a successful reload.
    bool load_dir(const std::filesystem::path& dir, std::string* error);

    const Sprite* find(std::string_view name) const;  // nullptr if not in the manifest
    // Never fails: an unknown name gets a placeholder sprite and one log line.
    const Sprite& get(std::string_view name);
    std::vector<std::string> names() const;  // the manifest's names, sorted
    // Unknown names asked for so far, once each, in the order first asked.
    const std::vector<std::string>& unknown_names() const { return unknown_; }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, Sprite, std::less<>> placeholders_;
    std::vector<std::string> unknown_;
};

// The one bank of the game.
SpriteBank& sprites();

}  // namespace cinder
