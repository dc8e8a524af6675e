/*
 * Text is escaped and cut before the lock is taken; one mutex then guards the write to stderr, the
 * captured lines and the keys already logged.
 */
#include "platform/log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace cinder {

namespace {

// Longest line kept, in bytes; the rest is replaced by a note of the full length.
constexpr size_t max_line_bytes = 4096;

// Workers log too (the background saver): one line at a time.
std::mutex log_mutex;
bool capturing = false;
std::vector<std::string> captured;
std::set<std::string, std::less<>> seen_keys;

std::string printable(std::string_view line) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(std::min(line.size(), max_line_bytes) + 16);
    for (size_t i = 0; i < line.size(); ++i) {
        // Tested before each byte, so exactly 4096 plain bytes stay whole, while an escape begun
        // at 4095 carries the text to 4099.
        if (out.size() >= max_line_bytes) {
            out += "... (" + std::to_string(line.size()) + " bytes)";
            break;
        }
        // Where char is signed, bytes from 0x80 up would otherwise be negative and pass for
        // control characters.
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void debug_log(std::string_view line) {
    std::string text = printable(line);
    std::lock_guard<std::mutex> lock(log_mutex);
    std::fprintf(stderr, "[debug] %s\n", text.c_str());
    if (capturing) captured.push_back(std::move(text));
}

void log_once(std::string_view key, std::string_view line) {
    {
        std::lock_guard<std::mutex> lock(log_mutex);
        if (seen_keys.find(key) != seen_keys.end()) return;
        seen_keys.emplace(key);
    }
    // Called after the scope above has released the mutex: debug_log locks it again, and
    // std::mutex is not recursive.
    debug_log(line);
}

void log_capture(bool on) {
    std::lock_guard<std::mutex> lock(log_mutex);
    capturing = on;
}

std::vector<std::string> log_take() {
    std::lock_guard<std::mutex> lock(log_mutex);
    std::vector<std::string> out = std::move(captured);
    // A moved-from vector's contents are unspecified, so it is emptied explicitly.
    captured.clear();
    return out;
}

}  // namespace cinder
