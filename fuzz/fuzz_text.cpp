// The text helpers on any bytes: Base64 and percent-encoding give the bytes back, what Base64 accepts is
// canonical, string_split's pieces join to the text, and a number's text reads back to the same number.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>

#include "fuzz/fuzz_check.hpp"
#include "platform/text.hpp"

using namespace cinder;

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The bytes a percent-encoded text stands for; also checks that only unreserved bytes stand as they are.
std::string percent_decode(std::string_view text) {
    static const std::string_view hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            fuzz::require(unreserved(static_cast<unsigned char>(text[i])), "a reserved byte left as it is");
            out += text[i];
            continue;
        }
        fuzz::require(i + 2 < text.size(), "a cut %XX");
        size_t hi = hex.find(text[i + 1]), lo = hex.find(text[i + 2]);
        fuzz::require(hi != std::string_view::npos && lo != std::string_view::npos, "not upper-case hex");
        fuzz::require(!unreserved(static_cast<unsigned char>(hi * 16 + lo)), "an unreserved byte encoded");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string a = in.ConsumeRandomLengthString(512);
    const std::string delimiter = in.ConsumeRandomLengthString(4);
    const std::string b = in.ConsumeRemainingBytesAsString();

    // Base64: the round trip, and what decodes is the encoding of what it gave (up to left-out padding).
    auto back = base64_decode(base64_encode(a));
    fuzz::require(back && *back == a, "base64 round trip");
    if (auto decoded = base64_decode(b)) {
        std::string padded = b;
        while (padded.size() % 4) padded += '=';
        fuzz::require(base64_encode(*decoded) == padded, "base64 accepted a text that is not canonical");
    }

    fuzz::require(percent_decode(percent_encode(a)) == a, "percent-encoding round trip");

    // Splitting: the pieces joined by the delimiter are the text; one piece more than occurrences.
    std::vector<std::string> pieces = string_split(delimiter, b, false);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? delimiter : "") + pieces[i];
    fuzz::require(joined == b, "the pieces do not join to the text");
    fuzz::require(pieces.size() == static_cast<size_t>(string_count(delimiter, b)) + 1,
                  "pieces and count differ");
    std::vector<std::string> kept = string_split(delimiter, b, true), nonempty;
    for (const std::string& p : pieces)
        if (!p.empty()) nonempty.push_back(p);
    fuzz::require(kept == nonempty, "skip_empty left out other pieces than the empty ones");

    // Numbers: every finite double reads back from its text, bit for bit but for the sign of zero.
    if (a.size() >= sizeof(double)) {
        double x;
        std::memcpy(&x, a.data(), sizeof x);
        if (std::isfinite(x)) {
            auto r = parse_real(format_real(x));
            fuzz::require(r && *r == x, "the text of a number reads back differently: " + format_real(x));
        }
    }
    if (auto r = parse_real(b))
        fuzz::require(std::isfinite(*r), "parse_real gave a value that is not finite");
    fuzz::require(utf8_length(a) <= a.size(), "more characters than bytes");
    return 0;
}
