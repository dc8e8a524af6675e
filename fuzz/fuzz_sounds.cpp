// Any text as the sound presets: either sounds of a finite length, or an error that names the file; a failed
// load keeps the sounds there were.
#include <cmath>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/audio.hpp"

using namespace cinder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::scratch() / "sounds.json";
    fuzz::write_file(file, fuzz::as_text(data, size));

    static Audio audio;
    const std::vector<std::string> before = audio.names();
    std::string error;
    if (!audio.load_presets(file, &error)) {
        fuzz::require(error.rfind(file.string() + ": ", 0) == 0,
                      "the error does not name the file: " + error);
        fuzz::require(audio.names() == before, "a failed load changed the sounds");
        return 0;
    }
    for (const std::string& name : audio.names()) {
        double d = audio.duration_seconds(name);
        fuzz::require(std::isfinite(d) && d >= 0, "sound " + name + " has no finite length");
    }
    return 0;
}
