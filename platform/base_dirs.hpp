// The user's folders by the XDG base-directory rules.
#pragma once

#include <filesystem>
#include <string_view>

namespace cinder {

// The folder a base-directory variable names: its value when that is an absolute path, else
// `home`/`fallback` (an empty or relative value counts as unset). `home` counts only when absolute; empty
// when neither gives a folder. Either pointer may be null.
std::filesystem::path base_dir(const char* value, const char* home, std::string_view fallback);

// The user's home: $HOME when absolute, else the account's home folder; empty when neither is known.
std::filesystem::path home_dir();

// $XDG_DATA_HOME, or ~/.local/share; empty when no home is known.
std::filesystem::path data_home();

// Makes the folder and any missing parents, each new one open to its owner only (0700). True when the folder
// is there.
bool make_private_dirs(const std::filesystem::path& dir);

}  // namespace cinder
