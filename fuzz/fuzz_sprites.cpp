// Any text as a sprite manifest fragment: either sprites of a usable size, or an error that names the file;
// a failed load leaves the bank as it was.
#include <cmath>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/assets.hpp"

using namespace cinder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::scratch() / "sprites";
    std::filesystem::create_directories(dir);
    const auto file = dir / "fuzzed.json";
    fuzz::write_file(file, fuzz::as_text(data, size));

    static SpriteBank bank;
    const std::vector<std::string> before = bank.names();
    std::string error;
    if (!bank.load_dir(dir, &error)) {
        fuzz::require(error.find(file.string()) == 0, "the error does not name the file: " + error);
        fuzz::require(bank.names() == before, "a failed load changed the bank");
        return 0;
    }
    for (const std::string& name : bank.names()) {
        const Sprite* s = bank.find(name);
        fuzz::require(s && s->frames >= 1 && s->width > 0 && s->height > 0,
                      "sprite " + name + " has no size");
        fuzz::require(std::isfinite(s->origin_x) && std::isfinite(s->origin_y), "sprite " + name + " origin");
    }
    return 0;
}
