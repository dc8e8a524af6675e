#include "frontend/savegame.hpp"

#include <cmath>
#include <string>
#include <system_error>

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

// A profile that load_profile found on disk but could not use; saved aside before the next save replaces it.
fs::path unreadable_profile;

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
        debug_log("save: could not keep the unreadable " + name + " aside: " + ec.message());
    else
        debug_log("save: the unreadable " + name + " was kept as " + aside.filename().string());
}

}  // namespace

bool save_profile(const GameState& g, const fs::path& path) {
    if (!unreadable_profile.empty() && unreadable_profile == path) {
        keep_aside(path);
        unreadable_profile.clear();
    }
    IniFile file;
    for (const GlobalEntry& e : saved_keys()) {
        if (e.is_string())
            file.write_string(section, e.key, g.*(e.str));
        else
            file.write_real(section, e.key, g.*(e.num));
    }
    return file.save(path);
}

bool load_profile(GameState& g, const fs::path& path) {
    IniFile file = IniFile::load(path);
    if (file.exists()) {
        if (!file.read_ok() || !file.has_section(section)) {
            if (file.read_ok()) debug_log("save: " + path.filename().string() + " holds no readable profile");
            unreadable_profile = path;
        }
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

void scr_savegame() { save_profile(gs(), save_path(save_file_name)); }

void scr_loadgame() {
    const bool found = load_profile(gs(), save_path(save_file_name));
    room_goto(found ? "gamemenu" : "newcharacter");
}

}  // namespace cinder
