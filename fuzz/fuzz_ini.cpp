// The INI reader takes any bytes; what the writer accepts reads back exactly, and it refuses exactly the
// names that are not plain words.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "fuzz/fuzz_check.hpp"
#include "platform/ini.hpp"
#include "platform/text.hpp"

using namespace cinder;

namespace {

bool plain(std::string_view name) {
    if (name.size() > IniFile::max_name_bytes) return false;
    for (char c : name)
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_' &&
            c != '-' && c != '.')
            return false;
    return true;
}

// Names: mostly short plain words, so writes collide and replace; sometimes any bytes.
std::string name(FuzzedDataProvider& in) {
    static const char* const common[] = {"", "Save1", "name", "level", "a", "k.1", "x-y_z"};
    if (in.ConsumeBool()) return common[in.ConsumeIntegralInRange<size_t>(0, std::size(common) - 1)];
    return in.ConsumeRandomLengthString(60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);

    // Reading: any text, and writing out what was read.
    IniFile read = IniFile::parse(in.ConsumeRandomLengthString(4096));
    std::string once = read.serialise();
    IniFile::parse(once).serialise();

    // Writing: the last accepted value of each name reads back exactly; a refused write changes nothing.
    IniFile f;
    std::map<std::pair<std::string, std::string>, std::string> expected;
    while (in.remaining_bytes() > 0) {
        std::string section = name(in), key = name(in);
        bool as_real = in.ConsumeBool();
        double real = as_real ? in.ConsumeFloatingPoint<double>() : 0;
        std::string value = as_real ? format_real(real) : in.ConsumeRandomLengthString(400);
        std::string before = f.serialise();
        bool accepted = as_real ? f.write_real(section, key, real) : f.write_string(section, key, value);
        fuzz::require(accepted == (!key.empty() && plain(key) && plain(section)),
                      "write of [" + section + "] " + key + " accepted: " + std::to_string(accepted));
        if (accepted)
            expected[{section, key}] = value;
        else
            fuzz::require(f.serialise() == before, "a refused write changed the file");
    }
    std::string text = f.serialise();
    IniFile back = IniFile::parse(text);
    for (const auto& [where, value] : expected) {
        const std::string got = back.read_string(where.first, where.second, "\x01missing");
        fuzz::require(got == value, "[" + where.first + "] " + where.second + " read back differently");
    }
    fuzz::require(back.serialise() == text, "a written file does not read back to the same file");
    fuzz::require(back.dropped().empty(), "the reader drops a line of a written file");
    return 0;
}
