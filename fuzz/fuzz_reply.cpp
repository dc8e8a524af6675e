// The leaderboard's reply parser on any body: it never crashes, gives at most the screen's rows and no more
// than the body has record ends, and every text it gives is one line of well-formed UTF-8 without control
// characters, which cleaning again leaves as it is.
#include <fuzzer/FuzzedDataProvider.h>

#include "frontend/leaderboard.hpp"
#include "fuzz/fuzz_check.hpp"
#include "platform/text.hpp"

using namespace cinder;

namespace {

bool plain_line(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return drawable_text(s) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string own = in.ConsumeRandomLengthString(16);
    const int max_rows = in.ConsumeIntegralInRange(-1, 12);
    const std::string body = in.ConsumeRemainingBytesAsString();

    const std::vector<LeaderboardRow> rows = parse_reply(body, own, max_rows);
    fuzz::require(static_cast<int>(rows.size()) <= std::max(0, max_rows), "more rows than asked for");
    fuzz::require(static_cast<int>(rows.size()) <= string_count("|", body), "more rows than record ends");
    for (const LeaderboardRow& r : rows) {
        fuzz::require(plain_line(r.first) && plain_line(r.name) && plain_line(r.score),
                      "a text not safe to draw");
        if (r.own) fuzz::require(drawable_text(own) == r.name, "an own row that is not the own name");
    }
    fuzz::require(plain_line(drawable_text(body)), "cleaning does not give plain text");
    return 0;
}
