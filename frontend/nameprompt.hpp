// The player's name prompt, shared by the new-character bar and the camp's renaming bar.
#pragma once

#include <string>

namespace cinder {

inline constexpr const char* default_player_name = "player";

// Asks for the name (the current name as the initial text; a cancelled prompt gives it back), then applies
// the rule: 3 to 10 characters as typed are accepted and cut to ASCII letters and digits, anything else
// becomes "player". Sets `name` and `posible` and answers with a message box.
void ask_player_name();

}  // namespace cinder
