/*
 * Checks the text helpers on tables of input and expected output: Base64, percent-encoding,
 * splitting and counting, UTF-8 lengths and prefixes, filtering, and conversion between reals and
 * text. Inverse pairs are also run against each other, so encoding then decoding, or formatting
 * then parsing, must return the starting value. Input that cannot be decoded or parsed is expected
 * as nullopt, which keeps it distinct from an empty string or a zero. The tests share no state.
 * Literals with the s suffix carry embedded zero bytes that a plain literal would lose.
 */
#include "platform/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace cinder {
namespace {

using namespace std::string_literals;
using Pieces = std::vector<std::string>;

// Lengths 0 to 6 cover every remainder of a division by three: one byte left over gives two
// symbols and "==", two give three symbols and "=", none gives no padding.
TEST(Base64, Rfc4648VectorsBothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64_encode(plain), encoded) << plain;
        EXPECT_EQ(base64_decode(encoded), plain) << encoded;
    }
}

TEST(Base64, UsesTheStandardAlphabetForEveryByte) {
    // The 24 bits split into the six-bit values 62, 63, 62, 63, the last two symbols of the
    // alphabet, which are also the ones the URL-safe variant replaces.
    EXPECT_EQ(base64_encode("\xfb\xff\xbf"), "+/+/");
    EXPECT_EQ(base64_encode("a+b/c="), "YStiL2M9");
    std::string all;
    // Building the string byte by byte includes zero and the values above 127. 256 leaves a
    // remainder of 1 when divided by 3, so the round trip also passes through padding.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(base64_decode(base64_encode(all)), all);
    EXPECT_EQ(base64_decode(base64_encode("\0\0"s)), "\0\0"s);
}

// Padding may be left out entirely, but if present it must be complete. "Zh==" shows the canonical
// rule: two symbols carry 12 bits, a byte uses 8, and the last four must be zero, as they are in
// "Zg==" and are not here.
TEST(Base64, DecodesMissingPaddingButRejectsEverythingElseInvalid) {
    EXPECT_EQ(base64_decode("Zg"), "f");
    EXPECT_EQ(base64_decode("Zm8"), "fo");
    const char* invalid[] = {
        "Z",           // a single symbol holds no whole byte
        "Zg=",         // padding present but incomplete
        "Zm9v=",       // padding on a complete group
        "Zg===",       // too much padding
        "====",        // padding only
        "Zg==Zg==",    // padding in the middle
        "Zm 9v",       // blank
        "Zm9v\n",      // line break
        "Zm9-",        // the URL-safe alphabet is not accepted
        "Zm9_",        //
        "Zh==",        // unused bits not zero (not canonical)
        "Zm9=",        //
        "\xc3\xa9Zg",  // non-ASCII
    };
    for (const char* text : invalid) EXPECT_EQ(base64_decode(text), std::nullopt) << text;
}

// Works on bytes, not characters: the two bytes of é become two escapes. Hex digits are upper
// case, and a blank becomes %20, not a plus sign.
TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"YStiL2M9", "YStiL2M9"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {" &%?#", "%20%26%25%3F%23"},
        {"\xc3\xa9\xff", "%C3%A9%FF"},
        {"\0\n"s, "%00%0A"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(percent_encode(in), out) << in;
    // The name as the leaderboard request carries it: Base64, then percent-encoded.
    EXPECT_EQ(percent_encode(base64_encode("\xfb\xff\xbf\x61")), "%2B%2F%2B%2FYQ%3D%3D");
}

// Without skip, empty pieces at the start, middle and end are kept, and empty text gives one empty
// piece; with skip they are dropped, and the result can be empty. An empty delimiter cuts nowhere.
TEST(StringSplit, CutsAtEveryOccurrence) {
    struct Case {
        std::string delimiter, text;
        bool skip;
        Pieces expected;
    };
    // Matching runs from left to right and continues after each match. In "a::b:::c::" the first
    // two of the three colons are the delimiter, and the third starts the piece ":c".
    const Case cases[] = {
        {"|", "a|b|c", false, {"a", "b", "c"}},
        {"|", "a|b|", false, {"a", "b", ""}},
        {"|", "a|b|", true, {"a", "b"}},
        {"|", "||a||", false, {"", "", "a", "", ""}},
        {"|", "||a||", true, {"a"}},
        {"|", "", false, {""}},
        {"|", "", true, {}},
        {"|", "|", true, {}},
        {"|", "|||", false, {"", "", "", ""}},
        {"|", "abc", false, {"abc"}},
        {"::", "a::b:::c::", false, {"a", "b", ":c", ""}},
        {"::", "a::b:::c::", true, {"a", "b", ":c"}},
        {"aa", "aaaaa", false, {"", "", "a"}},
        {"-", "x-QUJD--5", false, {"x", "QUJD", "", "5"}},
        {"", "abc", false, {"abc"}},
        {"|", "a\0b|c"s, false, {"a\0b"s, "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_split(c.delimiter, c.text, c.skip), c.expected)
            << '"' << c.delimiter << "\" in \"" << c.text << "\" skip " << c.skip;
        // Ties the two functions together: each delimiter found adds one piece, so "x-QUJD--5"
        // with three gives four. This holds only while empty pieces are kept.
        if (!c.skip && !c.delimiter.empty()) {
            EXPECT_EQ(string_split(c.delimiter, c.text, false).size(),
                      string_count(c.delimiter, c.text) + 1u);
        }
    }
}

TEST(StringCount, CountsWithoutOverlap) {
    EXPECT_EQ(string_count("|", "a|b||"), 3);
    // Matches at positions 0 and 2 leave a single "a" over; counting overlaps would give 4.
    EXPECT_EQ(string_count("aa", "aaaaa"), 2);
    EXPECT_EQ(string_count("x", ""), 0);
    EXPECT_EQ(string_count("", "abc"), 0);
}

// A well-formed sequence counts as one character, and a byte that belongs to none counts as one by
// itself. That gives every string a length, valid UTF-8 or not.
TEST(Utf8, LengthAndPrefixCountCharacters) {
    struct Case {
        std::string text;
        size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"Player 1!", 9},
        {"\xc3\xa9t\xc3\xa9", 3},             // é t é
        {"\xe2\x82\xac\xf0\x9f\x98\x80", 2},  // € and an emoji
        {"\xff\xfe", 2},                      // invalid bytes count one each
        {"\xe2\x82", 2},                      // a cut sequence: two bytes, two characters
        {"\xc0\xaf", 2},                      // overlong form
        {"\xed\xa0\x80", 3},                  // surrogate
        {"\xf4\x90\x80\x80", 4},              // above U+10FFFF
        {"a\0b"s, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_length(c.text), c.length) << c.text;

    const std::string word = "\xc3\xa9t\xc3\xa9";
    EXPECT_EQ(string_copy_prefix(word, 0), "");
    // Zero and negative counts both give an empty string, and a count beyond the end gives the
    // whole text.
    EXPECT_EQ(string_copy_prefix(word, -3), "");
    EXPECT_EQ(string_copy_prefix(word, 1), "\xc3\xa9");
    EXPECT_EQ(string_copy_prefix(word, 2), "\xc3\xa9t");
    EXPECT_EQ(string_copy_prefix(word, 99), word);
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the \x82 escape. The sequence lacks its third byte, so the first character is \xe2 alone.
    EXPECT_EQ(string_copy_prefix("\xe2\x82"
                                 "ab",
                                 1),
              "\xe2");
    EXPECT_EQ(string_copy_prefix("Survivor", 3), "Sur");
}

TEST(KeepLettersDigits, DropsEveryOtherByte) {
    // The characters @ [ ` { / : are the direct neighbours of the ranges A-Z, a-z and 0-9 in
    // ASCII, so a bound that is off by one shows up here.
    EXPECT_EQ(keep_letters_digits("Az09 _-!@[`{/:"), "Az09");
    // The last three bytes are a letter, a digit and a letter sign in Latin-1; they must go as
    // well, so the filter cannot depend on a locale's idea of letters.
    EXPECT_EQ(keep_letters_digits("J\xc3\xa9r\xc3\xb4me\xaa\xb2\xb5"), "Jrme");
    EXPECT_EQ(keep_letters_digits("\0a\tb\nc"s), "abc");
    EXPECT_EQ(keep_letters_digits(""), "");
}

// Whole numbers are written out in full up to 1e20 here and take an exponent at 1e21. Negative
// zero loses its sign.
TEST(FormatReal, WholeNumbersPlainOthersShortestExact) {
    const std::pair<double, std::string> cases[] = {
        {10, "10"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "0"},
        {31.25, "31.25"},
        {422.83064365386963, "422.83064365386963"},
        {0.1, "0.1"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_real(value), text) << text;
}

// Includes the smallest and largest positive doubles, and 0.1 + 0.2, which needs 17 significant
// digits (0.30000000000000004) to be told from 0.3.
TEST(FormatReal, ReadsBackBitForBit) {
    const double values[] = {
        31.25,  95.367431640625,        422.83064365386963,   0.1 + 0.2,         1.0 / 3, -2.5e-300,
        5e-324, 1.7976931348623157e308, 123456789012345678.0, 9007199254740993.0};
    for (double v : values) EXPECT_EQ(parse_real(format_real(v)), v) << format_real(v);
}

// Blanks, tabs and line breaks around the number are allowed, but everything between them must
// belong to it: "5abc" is refused, not read as 5. In "5\0" the zero byte counts as a stray
// character and does not end the text.
TEST(ParseReal, AcceptsFiniteDecimalNumbersOnly) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"7", 7},
        {" 5 ", 5},
        {"\t-1.5\r\n", -1.5},
        {"+5", 5},
        {"-0", 0},
        {"1e3", 1000},
        {".5", 0.5},
        {"00012", 12},
        {"999999999999999999999", 1e21},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"5abc", std::nullopt},
        {"5 5", std::nullopt},
        {"+-5", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"1e309", std::nullopt},
        {"-1e309", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},  // below the smallest real: out of range as well
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"infinity", std::nullopt},
        {"5\0"s, std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_real(text), value) << '"' << text << '"';
    // 1 << 20 is 1048576 digits, while a double ends near 1.8e308. The long input must end in
    // nullopt like "1e309", not in infinity.
    EXPECT_EQ(parse_real(std::string(1 << 20, '9')), std::nullopt);  // a megabyte of digits: out of range
}

}  // namespace
}  // namespace cinder
