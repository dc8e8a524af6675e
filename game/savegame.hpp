// The profile on disk: "Save.sav" in the save area, one section "Save1" of 100 keys.
#pragma once

#include <filesystem>

#include "game/gamestate.hpp"

namespace cinder {

// Writes the profile from the globals as they are now, on the background saver (IniFile::save_in_background):
// the frame does not wait for the disk.
void scr_savegame();
// Reads the profile once at start-up, then opens the camp menu, or the new-character screen without a file.
void scr_loadgame();

// Replaces the file with the 100 saved keys, atomically: a failed save leaves the old file as it was
// (one debug line) and returns false. A file that load_profile could not read whole (unreadable, no
// profile in it, or any line that gives no saved value) is first kept aside as "<file>.bad".
bool save_profile(const GameState& g, const std::filesystem::path& path);
// Sets the 100 saved globals from the file (a missing or unusable value takes its key's reader default),
// then forces `autoaiming` 1 and `aimvisible` 0. Returns false, with the other globals untouched, when there
// is no file. Each line that gives no saved value is logged with its number and why.
bool load_profile(GameState& g, const std::filesystem::path& path);

}  // namespace cinder
