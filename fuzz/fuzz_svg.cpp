// Any bytes as an SVG file's text: the check never fails to answer, and a drawing it passes is whole, so
// that the same text without its last '>' is refused.
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/svg_check.hpp"

using namespace cinder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::as_text(data, size));
    if (!svg_fault(text).empty()) return 0;
    const size_t last = text.find_last_not_of(" \t\r\n");
    fuzz::require(last != std::string::npos && text[last] == '>', "a passed drawing does not end in '>'");
    fuzz::require(!svg_fault(text.substr(0, last)).empty(), "a passed drawing cut by one byte still passes");
    return 0;
}
