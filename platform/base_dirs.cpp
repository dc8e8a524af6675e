/*
 * Finds the user's home and data folders from the environment, with the account database behind
 * $HOME, and makes chains of private folders.
 */
#include "platform/base_dirs.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace cinder {

namespace fs = std::filesystem;

namespace {

bool is_absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

fs::path base_dir(const char* value, const char* home, std::string_view fallback) {
    if (is_absolute(value)) return value;
    if (is_absolute(home)) return fs::path(home) / fallback;
    return {};
}

fs::path home_dir() {
    if (const char* home = std::getenv("HOME"); is_absolute(home)) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, so a fixed size stands in.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found &&
        is_absolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

fs::path data_home() {
    const fs::path home = home_dir();
    return base_dir(std::getenv("XDG_DATA_HOME"), home.empty() ? nullptr : home.c_str(), ".local/share");
}

bool make_private_dirs(const fs::path& dir) {
    fs::path at;
    for (const fs::path& part : dir) {
        // For /a/b this tries /, /a and /a/b in turn. A part already there gives EEXIST and is
        // passed over; a plain file in the last place is caught by the folder test below.
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

}  // namespace cinder
