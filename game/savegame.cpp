#include "game/savegame.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "platform/engine.hpp"
#include "platform/ini.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {

namespace fs = std::filesystem;

constexpr char save_file_name[] = "Save.sav";
constexpr char section[] = "Save1";
constexpr char aside_suffix[] = ".bad";

// The most dropped lines logged one by one for a file; the rest are summed up in one line.
constexpr size_t logged_dropped_lines = 50;

// A profile that load_profile found on disk but could not use whole; saved aside before the next save
// replaces it.
fs::path damaged_profile;

void keep_aside(const fs::path& path) {
    fs::path aside = path;
    aside += aside_suffix;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        fs::copy_file(path, aside, fs::copy_options::overwrite_existing, ec);
    } else {
        // Not a file (a folder in its place): moved away, or no save could ever replace it.
        fs::remove(aside, ec);
        fs::rename(path, aside, ec);
    }
    const std::string name = path.filename().string();
    if (ec)
        debug_log("save: could not keep the damaged " + name + " aside: " + ec.message());
    else
        debug_log("save: the damaged " + name + " was kept as " + aside.filename().string());
}

// The lines of the file that give no saved value: those the reader dropped, and keys that are not the
// profile's (another section, an unknown name), which the next save would lose.
std::vector<IniDroppedLine> dropped_lines(const IniFile& file) {
    std::vector<IniDroppedLine> out = file.dropped();
    std::unordered_set<std::string_view> known;
    for (const GlobalEntry& e : saved_keys()) known.insert(e.key);
    file.each_key([&](std::string_view sec, std::string_view key, int line) {
        if (sec != section)
            out.push_back({line, "a key outside the [" + std::string(section) + "] section"});
        else if (!known.contains(key))
            out.push_back({line, "the key \"" + std::string(key) + "\" is not part of the profile"});
    });
    std::stable_sort(out.begin(), out.end(),
                     [](const IniDroppedLine& a, const IniDroppedLine& b) { return a.line < b.line; });
    return out;
}

void log_dropped_lines(const std::string& name, const std::vector<IniDroppedLine>& lines) {
    for (size_t i = 0; i < lines.size() && i < logged_dropped_lines; ++i)
        debug_log("save: " + name + " line " + std::to_string(lines[i].line) +
                  " is ignored: " + lines[i].why);
    if (lines.size() > logged_dropped_lines)
        debug_log("save: " + name + ": " + std::to_string(lines.size() - logged_dropped_lines) +
                  " more lines are ignored, up to line " + std::to_string(lines.back().line));
}

// The profile as it will be saved over `path`, the damaged file it replaces kept aside first.
IniFile profile_for(const GameState& g, const fs::path& path) {
    if (!damaged_profile.empty() && damaged_profile == path) {
        keep_aside(path);
        damaged_profile.clear();
    }
    IniFile file;
    for (const GlobalEntry& e : saved_keys()) {
        if (e.is_string())
            file.write_string(section, e.key, g.*(e.str));
        else
            file.write_real(section, e.key, g.*(e.num));
    }
    return file;
}

}  // namespace

bool save_profile(const GameState& g, const fs::path& path) { return profile_for(g, path).save(path); }

bool load_profile(GameState& g, const fs::path& path) {
    IniFile file = IniFile::load(path);
    if (file.exists()) {
        const std::string name = path.filename().string();
        const std::vector<IniDroppedLine> dropped = dropped_lines(file);
        log_dropped_lines(name, dropped);
        if (file.read_ok() && !file.has_section(section))
            debug_log("save: " + name + " holds no readable profile");
        if (!file.read_ok() || !file.has_section(section) || !dropped.empty()) damaged_profile = path;
        for (const GlobalEntry& e : saved_keys()) {
            if (e.is_string())
                g.*(e.str) = file.read_string(section, e.key, e.read_default_str);
            else
                g.*(e.num) = file.read_real(section, e.key, e.read_default);
        }
        // The experience bars divide by it and the level-up compares with it: it must stay above 0.
        if (!(g.maxexpe > 0)) g.maxexpe = find_global("maxexpe")->read_default;
    }
    g.autoaiming = 1;
    g.aimvisible = 0;
    return file.exists();
}

void scr_savegame() {
    const fs::path path = save_path(save_file_name);
    IniFile::save_in_background(profile_for(gs(), path), path);
}

void scr_loadgame() {
    const bool found = load_profile(gs(), save_path(save_file_name));
    room_goto(found ? "gamemenu" : "newcharacter");
}

}  // namespace cinder
