// A number too large for a double (1e400) in any of the game's JSON files stops the load with a message that
// names the file and the entry, and the line and column where the text says where.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets.hpp"
#include "platform/audio.hpp"
#include "platform/json_error.hpp"
#include "platform/tiled.hpp"

namespace cinder {
namespace {

namespace fs = std::filesystem;

// Gives each test its own files in a scratch directory. The process id in the name keeps test
// processes running at the same time apart.
class TooLargeNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cinder-json-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a loader opens its path.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST(JsonFault, TellsTheLineColumnAndTopLevelKey) {
    // Lines and columns count from 1, and the column is that of the number's first character: two
    // spaces, then "b": {"c": [1, and a space fill columns 1 to 17.
    JsonFault f = locate_json_fault("{\"a\": 1,\n  \"b\": {\"c\": [1, 1e400]}}");
    EXPECT_TRUE(f.too_large);
    EXPECT_EQ(f.top_key, "b");
    EXPECT_EQ(f.where(), "line 2, column 18");
    EXPECT_EQ(f.describe(), "number 1e400 is too large at line 2, column 18");
    EXPECT_EQ(locate_json_fault("{\"a\": [1, 2]}").line, 0u);
    JsonFault syntax = locate_json_fault("{\"a\": }");
    EXPECT_FALSE(syntax.too_large);
    // Column 7 is the closing brace, standing where a value was expected.
    EXPECT_EQ(syntax.where(), "line 1, column 7");
}

TEST_F(TooLargeNumbers, SoundPresetsNameTheFileAndTheSound) {
    // The sound before the faulty one is valid, so the message has to pick out the right entry.
    fs::path file = write("sounds.json",
                          "{\"so_ok\": {\"duration\": 1, \"wave\": \"sine\"},\n"
                          " \"so_big\": {\"duration\": 1e400, \"wave\": \"sine\"}}");
    Audio audio;
    std::string error;
    EXPECT_FALSE(audio.load_presets(file, &error));
    EXPECT_EQ(error, file.string() + ": sound \"so_big\": number 1e400 is too large at line 2, column 25");
}

TEST_F(TooLargeNumbers, RoomMapsSayTheLineAndColumn) {
    LoadResult r = load_room(write("big.tmj", "{\"width\": 10,\n\"height\": -1e400}"));
    EXPECT_FALSE(r.room);
    // The minus sign belongs to the number, so the column points at it. The path is expected in
    // generic form, with forward slashes.
    EXPECT_EQ(r.error,
              (dir_ / "big.tmj").generic_string() + ": number -1e400 is too large at line 2, column 11");
}

TEST_F(TooLargeNumbers, SpriteManifestsNameTheFile) {
    write("m.json", "{\"sprites\": {\"a\": {\"file\": \"a.svg\", \"width\": 1e400}}}");
    SpriteBank bank;
    std::string error;
    EXPECT_FALSE(bank.load_dir(dir_, &error));
    // rfind with position 0 can match only at the start, so this is a prefix test. The loader is
    // given the directory, yet the message must begin with the manifest's own path.
    EXPECT_EQ(error.rfind((dir_ / "m.json").string() + ":", 0), 0u) << error;
    EXPECT_NE(error.find("1e400"), std::string::npos) << error;
}

}  // namespace
}  // namespace cinder
