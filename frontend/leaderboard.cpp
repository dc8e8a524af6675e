/*
 * Builds the form posts that ask for the leaderboard and submit a score, and turns a reply into
 * rows that can be drawn. get_scores returns the number post gives it, while send_score drops it.
 * usable_reply tells whether a reply is fit for parse_reply, which splits it into records and
 * fields. Text from the reply passes through drawable_text before it enters a row, so broken UTF-8
 * and control characters are replaced first.
 */
#include "frontend/leaderboard.hpp"

#include <cmath>
#include <cstdint>

#include "build_settings.hpp"
#include "platform/engine.hpp"
#include "platform/http.hpp"
#include "platform/text.hpp"

namespace cinder {

namespace {
constexpr std::string_view list_path = "/Cinderholt/display.php";
constexpr std::string_view score_path = "/Cinderholt/addscore.php";
constexpr std::string_view failure_body = "IOException";
constexpr std::string_view record_end = "|";
constexpr std::string_view field_join = "-";
constexpr double largest_score = 1e15;  // beyond this a double no longer holds every whole number
constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

std::string url_of(std::string_view path) {
    // Trailing slashes are dropped because the paths begin with one.
    std::string base = engine().leaderboard_url();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when there is none.
size_t utf8_sequence(std::string_view s, uint32_t& cp) {
    // char may be signed, and the tests below need values from 0 to 255. s must not be empty,
    // since its first byte is read at once.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t n;
    uint32_t min;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07, min = 0x10000;
    else
        return 0;
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // min catches overlong forms: the bytes C0 AF decode to 2F, which is below 80, and are
    // refused. Surrogates and values past 10FFFF are not characters either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Control characters and the marks that turn the direction of the text.
bool blanked(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029;
}
}  // namespace

// The tests and the cap come before the cast, since converting NaN or an out-of-range double to
// uint64_t is undefined. 1234.9 gives 1234, and 1e20 gives 1000000000000000.
std::string score_text(double score) {
    if (!std::isfinite(score) || score < 0) return "0";
    return std::to_string(static_cast<uint64_t>(std::floor(std::min(score, largest_score))));
}

// Base64 can contain + and =, which have a meaning of their own in a form body, so it is
// percent-encoded too. The token goes in as it stands.
std::string list_request_body(std::string_view name, int rows, std::string_view token) {
    return "name=" + percent_encode(base64_encode(name)) +
           "&no_lines=" + std::to_string(rows < 0 ? 0 : rows) + "&hash=" + std::string(token);
}

std::string score_request_body(std::string_view name, double score, std::string_view token) {
    return "name=" + percent_encode(base64_encode(name)) + "&score=" + score_text(score) +
           "&hash=" + std::string(token);
}

int get_scores(std::string_view name, int rows) {
    return engine().http().post(url_of(list_path),
                                list_request_body(name, rows, settings::leaderboard_token));
}

void send_score(std::string_view name, double score) {
    engine().http().post(url_of(score_path), score_request_body(name, score, settings::leaderboard_token));
}

// A reply with a good status code can still carry the failure text as its body, so that is tested
// too.
bool usable_reply(const HttpReply& reply) {
    return reply.status == HttpReply::complete && reply.http_code >= 200 && reply.http_code < 300 &&
           !reply.body.empty() && reply.body != failure_body;
}

std::string drawable_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        uint32_t cp = 0;
        size_t n = utf8_sequence(bytes, cp);
        if (n == 0) {
            out += replacement;
            // A bad byte is consumed alone, so decoding resumes at the very next byte.
            n = 1;
        } else if (blanked(cp)) {
            out += ' ';
        } else {
            out.append(bytes.substr(0, n));
        }
        bytes.remove_prefix(n);
    }
    return out;
}

std::vector<LeaderboardRow> parse_reply(std::string_view body, std::string_view own_name, int max_rows) {
    // As many rows as the reply has record ends, taken from its non-empty pieces in order.
    const int ends = string_count(record_end, body);
    // "|a|b" has two ends, its empty first piece is skipped, and a and b both become rows; "a|b"
    // has one end, so just a is taken. A negative max_rows gives no rows.
    const size_t wanted = static_cast<size_t>(std::max(0, std::min(ends, max_rows)));
    std::vector<LeaderboardRow> rows;
    size_t start = 0;
    while (rows.size() < wanted && start <= body.size()) {
        size_t end = body.find(record_end, start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view record = body.substr(start, end - start);
        start = end + record_end.size();
        if (record.empty()) continue;
        // The record 1-d29sZg==-250 gives first 1, name wolf and score 250; a missing field reads
        // as empty.
        const std::vector<std::string> fields = string_split(field_join, record, false);
        const auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        LeaderboardRow row;
        row.first = drawable_text(field(0));
        const std::optional<std::string> name = base64_decode(field(1));
        if (name) {
            // Compared as decoded bytes, before drawable_text can alter them.
            row.own = *name == own_name;
            row.name = drawable_text(*name);
        }
        row.score = drawable_text(field(2));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace cinder
