// The debug log: lines on stderr, optionally captured in memory so tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cinder {

// Writes "[debug] " + line to stderr. Control characters are shown escaped (\xHH) and very long lines are
// cut, so outside text (a reply body) cannot forge extra log lines. The captured copy has the same text.
void debug_log(std::string_view line);

// Logs the line only the first time `key` is seen in this run.
void log_once(std::string_view key, std::string_view line);

// While capture is on, every logged line (without the prefix) is also kept in memory.
void log_capture(bool on);
// Returns the captured lines and clears them.
std::vector<std::string> log_take();

}  // namespace cinder
