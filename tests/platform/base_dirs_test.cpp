// Where the user's data folder is, by the base-directory rules, and where the engine keeps the profile.
#include "platform/base_dirs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "tests/platform/temp_dir.hpp"

using namespace cinder;
namespace fs = std::filesystem;

namespace {

using testing_files::TempDir;
using testing_files::write;

// Sets (or, with nullopt, unsets) an environment variable for the scope, then puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a std::string before setenv runs, because the pointer from
    // getenv may not survive a change to the environment.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable did not exist, which is kept apart from one set to "",
        // so the scope's end unsets it instead of leaving an empty value.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(BaseDirs, AnEmptyOrRelativeValueCountsAsUnset) {
    struct Case {
        const char* value;
        const char* home;
        const char* expected;
    };
    // Only a leading slash makes a value count: "~/data" gets no tilde expansion and falls back to
    // home. Home is held to the same rule, so "home/ann" with no value gives an empty path.
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"data", "/home/ann", "/home/ann/.local/share"},
        {"./data", "/home/ann", "/home/ann/.local/share"},
        {"~/data", "/home/ann", "/home/ann/.local/share"},
        {"/srv/data", "/home/ann", "/srv/data"},
        {"/srv/data", nullptr, "/srv/data"},
        {"", "", ""},
        {nullptr, "home/ann", ""},
        {"", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base_dir(c.value, c.home, ".local/share"), fs::path(c.expected))
            << (c.value ? c.value : "(unset)") << " with home " << (c.home ? c.home : "(unset)");
}

TEST(BaseDirs, TheEngineKeepsTheProfileInTheUsersDataFolder) {
    TempDir home("cinder-home");
    // Declared after home, so it is destroyed first and HOME is put back before the folder object
    // goes.
    ScopedEnv set_home("HOME", home.path.string());
    const fs::path under_home = home.path / ".local/share/Cinderholt/Cinderholt";
    const std::pair<std::optional<std::string>, fs::path> cases[] = {
        {std::nullopt, under_home},
        {"", under_home},
        {"relative/data", under_home},
        {(home.path / "data").string(), home.path / "data/Cinderholt/Cinderholt"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value ? "XDG_DATA_HOME=\"" + *value + "\"" : "XDG_DATA_HOME unset");
        // Must be set before init; it is undone at the end of each round, after the engine is
        // destroyed.
        ScopedEnv set_data("XDG_DATA_HOME", value);
        Engine e;
        EngineOptions o;
        o.draw = false;
        std::string error;
        ASSERT_TRUE(e.init(o, &error)) << error;
        EXPECT_EQ(save_path("Save.sav"), expected / "Save.sav");
        EXPECT_TRUE(fs::is_directory(expected));
        struct stat st {};
        ASSERT_EQ(::stat(expected.c_str(), &st), 0);
        // The mask drops the file type bits from st_mode; 0700 leaves read, write and search to
        // the owner and nothing to group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u);  // a folder the game makes is its owner's alone
    }
    // Had "relative/data" been used as given, it would have been created under the working
    // directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
}
