// String functions of the game: encodings for the leaderboard, splitting and counting, UTF-8 aware
// lengths and prefixes, and the number-to-text rules the save file and the screen share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

// Base64 (RFC 4648), standard alphabet, "=" padding.
std::string base64_encode(std::string_view bytes);
// Strict decoding: only the standard alphabet, no blanks, canonical (the unused bits of the last symbol are
// 0). The padding may be left out (lengths 2 and 3 modulo 4 read as if padded), but padding that is present
// must be complete. Anything else gives nullopt.
std::optional<std::string> base64_decode(std::string_view text);

// RFC 3986 for a form value: every byte other than A-Z a-z 0-9 - . _ ~ becomes %XX in upper-case hex.
std::string percent_encode(std::string_view bytes);

// The pieces of `text` cut at every occurrence of `delimiter` (found left to right, not overlapping), in
// order: one piece more than there are occurrences. With skip_empty the empty pieces are left out, so the
// result may be empty. An empty delimiter occurs nowhere.
std::vector<std::string> string_split(std::string_view delimiter, std::string_view text, bool skip_empty);

// Occurrences of `needle` in `hay`, found as string_split finds them; 0 for an empty needle.
int string_count(std::string_view needle, std::string_view hay);

// Characters of UTF-8 text: a well-formed sequence is one character, every other byte is one character.
size_t utf8_length(std::string_view text);
// The first n characters, counted as utf8_length counts them; empty when n <= 0.
std::string string_copy_prefix(std::string_view text, int n);

// Only the ASCII letters a-z, A-Z and digits 0-9, by explicit ranges (no locale, no non-ASCII bytes).
std::string keep_letters_digits(std::string_view text);

// Whole numbers below 1e21 in magnitude as plain digits ("10", "-3"); other values in the shortest form that
// reads back to the same double; "nan", "inf", "-inf" for the rest.
std::string format_real(double value);

// A finite number in decimal notation (an optional sign, digits, a fraction, an exponent), with blanks
// allowed around it. nullopt for anything else, including nan, inf, hex forms and values out of range
// ("1e400").
std::optional<double> parse_real(std::string_view text);

}  // namespace cinder
