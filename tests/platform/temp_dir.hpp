// A fresh folder under the system's temporary folder for one test, removed with everything in it at the end,
// and a file written whole into it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cinder::testing_files {

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& stem) {
        std::string t = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

inline void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace cinder::testing_files
