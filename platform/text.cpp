/*
 * Implements the text helpers: base64 both ways, percent encoding, splitting, counting, UTF-8
 * stepping and number conversion. The functions keep no state between calls, and the base64
 * decoder and the number parser return nullopt on bad input. Character counting and prefixes both
 * advance through char_bytes, which never returns 0, so malformed text still ends their loops and
 * both agree on what a character is.
 */
#include "platform/text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace cinder {

namespace {

constexpr char base64_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Length in bytes of the well-formed UTF-8 sequence at the start of `s`, or 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not well-formed).
size_t utf8_sequence(std::string_view s) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        // A sequence cut off by the end of the text fails here and counts as malformed.
        return i < s.size() && byte(i) >= lo && byte(i) <= hi;
    };
    // The first byte is read without a check, so the text must not be empty.
    unsigned char b = byte(0);
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    // The narrower second-byte ranges carry the exclusions: E0 80 80 would spell U+0000 in three
    // bytes, and ED A0 80 would be the surrogate U+D800.
    if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (b >= 0xE1 && b <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// Bytes taken by the character at the start of `s` (s not empty).
size_t char_bytes(std::string_view s) {
    size_t n = utf8_sequence(s);
    return n == 0 ? 1 : n;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    // Rounded up to whole groups of four symbols: 4 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += base64_alphabet[v >> 18 & 63];
        out += base64_alphabet[v >> 12 & 63];
        out += base64_alphabet[v >> 6 & 63];
        out += base64_alphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left gives two symbols and two '=': "M" is 0x4D, which splits into 19 and 16, so
    // "TQ==". Two bytes left give three symbols and one '='.
    if (rest > 0) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += base64_alphabet[v >> 18 & 63];
        out += base64_alphabet[v >> 12 & 63];
        out += rest == 2 ? base64_alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    // Padding, when present, must make the length a multiple of 4 and fill the last group.
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    // At most two '=' are taken off; a third stays in the body and fails as an unknown symbol.
    std::string_view body = text.substr(0, text.size() - pad);
    if (pad > 0 && text.size() % 4 != 0) return std::nullopt;
    size_t tail = body.size() % 4;
    // A lone last symbol carries 6 bits, too few for a byte.
    if (tail == 1) return std::nullopt;
    if (pad > 0 && pad != 4 - tail) return std::nullopt;

    std::string out;
    out.reserve(body.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        int v = base64_value(static_cast<unsigned char>(c));
        if (v < 0) return std::nullopt;
        // At most 12 of these bits are still needed; the mask discards older ones.
        acc = (acc << 6 | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    // The bits left over after the last whole byte must be zero in a canonical encoding.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::string percent_encode(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> string_split(std::string_view delimiter, std::string_view text, bool skip_empty) {
    std::vector<std::string> pieces;
    auto add = [&](std::string_view piece) {
        if (!skip_empty || !piece.empty()) pieces.emplace_back(piece);
    };
    // find() reports an empty delimiter at its start position, so the loop below would never
    // advance.
    if (delimiter.empty()) {
        add(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at; (at = text.find(delimiter, start)) != std::string_view::npos;
         start = at + delimiter.size())
        add(text.substr(start, at - start));
    // The text after the last delimiter is a piece even when empty: "a," gives "a" and "" unless
    // skip_empty drops the second.
    add(text.substr(start));
    return pieces;
}

int string_count(std::string_view needle, std::string_view hay) {
    // An empty needle would match at the same place for ever.
    if (needle.empty()) return 0;
    int n = 0;
    // The search resumes after the whole match, so "aaa" holds "aa" once.
    for (size_t at = hay.find(needle); at != std::string_view::npos;
         at = hay.find(needle, at + needle.size()))
        ++n;
    return n;
}

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += char_bytes(text.substr(i))) ++n;
    return n;
}

std::string string_copy_prefix(std::string_view text, int n) {
    size_t i = 0;
    // n counts characters and i counts bytes: one two-byte character with n = 1 moves i to 2. An n
    // beyond the end gives the whole text.
    for (int k = 0; k < n && i < text.size(); ++k) i += char_bytes(text.substr(i));
    return std::string(text.substr(0, i));
}

std::string keep_letters_digits(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    return out;
}

std::string format_real(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // negative zero too
    char buf[64];
    std::to_chars_result r;
    // Without the fixed form, to_chars would pick the shorter "1e+05" for 100000. The limit keeps
    // the digits within buf: at most 21 and a sign.
    if (value == std::trunc(value) && std::fabs(value) < 1e21)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    else
        r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> parse_real(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // from_chars takes a leading '-' but no '+', so one '+' is removed; "+-5" keeps its '+' and
    // fails instead of reading as -5.
    if (text.size() >= 2 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Text left over fails, so "0x10" is refused after its 0; the finite test catches "inf" and
    // "nan", which from_chars accepts.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace cinder
