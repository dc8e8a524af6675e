// Any file where the profile should be: loading it, saving the globals it gave and loading that again gives
// the same globals, to the last bit of every number (but for the sign of zero).
#include <cmath>
#include <cstring>

#include "fuzz/fuzz_check.hpp"
#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/ini.hpp"

using namespace cinder;

namespace {

// The same bits, but for the sign of zero: -0 is written as "0".
bool same(double a, double b) { return a == 0 ? b == 0 : std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto found = fuzz::scratch() / "found.sav";
    const auto saved = fuzz::scratch() / "saved.sav";
    fuzz::write_file(found, fuzz::as_text(data, size));

    GameState first;
    fuzz::require(load_profile(first, found), "an existing file was not found");
    fuzz::require(first.maxexpe > 0, "maxexpe is not above 0");
    fuzz::require(save_profile(first, saved), "the profile could not be saved");
    fuzz::require(IniFile::load(saved).dropped().empty(), "the reader drops a line of a saved profile");
    GameState second;
    fuzz::require(load_profile(second, saved), "the saved file was not found");
    for (const GlobalEntry& e : saved_keys()) {
        if (e.is_string())
            fuzz::require(first.*(e.str) == second.*(e.str),
                          std::string(e.key) + " changed in the round trip");
        else
            fuzz::require(std::isfinite(first.*(e.num)) && same(first.*(e.num), second.*(e.num)),
                          std::string(e.key) + " changed in the round trip");
    }
    return 0;
}
