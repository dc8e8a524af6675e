/*
 * Exercises the INI reader and writer, first on text in memory and then on files in a folder made
 * for the test. The in-memory tests write values, serialise them and parse the text again, or
 * parse damaged text and look at the values and the list of dropped lines. The file tests cover
 * loading, saving by way of a temporary file beside the target, and saves made in the background,
 * which a load of the same file waits for. Two rules run through them: what the writer accepts
 * reads back unchanged, apart from a NaN, and a bad line does not spoil the lines after it.
 */
#include "platform/ini.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "game/gamestate.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"

namespace cinder {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// As a default it cannot pass for a stored number, since NaN compares unequal to everything: a key
// that is missing fails the comparison.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A fresh folder per test, removed afterwards.
class IniFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // folders.
        dir_ = fs::temp_directory_path() / ("cinder-ini-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder of this name behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights on the folder again before it is removed. The error code
        // overloads do not throw, so trouble in the cleanup does not fail the test.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// What a file holds after one write and a read of the written text.
IniFile written_and_read(std::string_view key, const std::string& value) {
    IniFile f;
    // The keys on either side show whether the value in the middle has spilt over its own lines or
    // swallowed the next one.
    f.write_string("Save1", "before", "1");
    f.write_string("Save1", key, value);
    f.write_string("Save1", "after", "2");
    return IniFile::parse(f.serialise());
}

TEST(IniWriter, StringsReadBackExactly) {
    std::string every_byte;
    for (int i = 0; i < 256; ++i) every_byte += static_cast<char>(i);
    std::string mixed;  // long, with blanks and signs at every position a line could be cut
    // The literal has ten characters and its terminating NUL, so i % 11 reaches the NUL too, at
    // index 10. As the pattern repeats, awkward characters fall at many different places in a
    // line.
    for (int i = 0; i < 10000; ++i) mixed += " ;#=\"\\x\xc3\xa9\n"[i % 11];
    const std::string values[] = {
        "",
        "Player",
        "  leading",
        "trailing ",
        " ",
        "a;b",
        "a ;b",
        "#tag",
        "a=b",
        "\"quoted\"",
        "\"",
        "back\\slash",
        "\\\"",
        "\\x41",
        "line\nbreak",
        "cr\r\nlf",
        "tab\there",
        "nul\0byte"s,
        "[Save1]",
        "key=value",
        "J\xc3\xa9r\xc3\xb4me \xe2\x82\xac",
        "\xff\xfe invalid",
        every_byte,
        std::string(10000, 'x'),
        std::string(300, ' '),
        mixed,
    };
    for (const std::string& v : values) {
        IniFile g = written_and_read("name", v);
        // A failure prints the value in base64, because many of these strings hold control bytes
        // or invalid UTF-8.
        EXPECT_EQ(g.read_string("Save1", "name", "<missing>"), v) << base64_encode(v);
        EXPECT_EQ(g.read_string("Save1", "before", ""), "1");
        EXPECT_EQ(g.read_string("Save1", "after", ""), "2");
    }
}

TEST(IniWriter, QuotesOnlyWhatNeedsIt) {
    IniFile f;
    f.write_string("Save1", "name", "Player1");
    f.write_string("Save1", "pet1name", " Rex; the #1 ");
    f.write_string("Save1", "pet2name", "");
    // The first name needs no quotes. The second has blanks at its ends, which would otherwise be
    // trimmed, so it is quoted, and its semicolon, which can start a comment, becomes \x3B, while
    // the # stays as it is. An empty value is written as nothing after the equals sign.
    EXPECT_EQ(f.serialise(), "[Save1]\nname=Player1\npet1name=\" Rex\\x3B the #1 \"\npet2name=\n");
}

TEST(IniWriter, EveryLineFitsTheReader) {
    IniFile f;
    f.write_string("Save1", "name", std::string(10000, ' '));
    f.write_string("Save1", "pet1name", std::string(5000, '\x01'));
    f.write_string("Save1", "pet2name", std::string(3000, '\xe2'));
    // The negative double of the largest size. Written out in full it would take 309 digits and a
    // sign, longer than a line the reader accepts, so it needs an exponent.
    f.write_real("Save1", "big", -1.7976931348623157e308);
    std::string text = f.serialise();
    for (const std::string& line : string_split("\n", text, false))
        EXPECT_LE(line.size(), IniFile::max_line_bytes) << line.substr(0, 40);
}

TEST(IniWriter, RealsReadBackBitForBit) {
    IniFile f;
    f.write_real("Save1", "maxexpe", 31.25);
    f.write_real("Save1", "threshold", 422.83064365386963);
    f.write_real("Save1", "level", 50);
    // Numbers take as few digits as they need: 50 has no decimal point, while the threshold needs
    // 17 significant digits to come back as the same double.
    EXPECT_EQ(f.serialise(), "[Save1]\nmaxexpe=31.25\nthreshold=422.83064365386963\nlevel=50\n");
    IniFile g = IniFile::parse(f.serialise());
    EXPECT_EQ(g.read_real("Save1", "maxexpe", 0), 31.25);
    EXPECT_EQ(g.read_real("Save1", "threshold", 0), 422.83064365386963);

    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    IniFile many;
    std::vector<double> values;
    while (values.size() < 2000) {
        double v;
        uint64_t b = bits();
        // Copying random bits into a double reaches tiny, huge and negative values alike, which
        // picking from a numeric range would hardly do.
        std::memcpy(&v, &b, sizeof v);
        // Infinities and NaN are passed over, as the reader gives back the default for them. The
        // loop goes on until 2000 finite values are found.
        if (!std::isfinite(v)) continue;
        // The key takes the count before the value is added, so value i is stored under k followed
        // by i.
        many.write_real("Save1", "k" + std::to_string(values.size()), v);
        values.push_back(v);
    }
    IniFile back = IniFile::parse(many.serialise());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.read_real("Save1", "k" + std::to_string(i), nan_value), values[i])
            << format_real(values[i]);
}

TEST(IniWriter, KeepsWriteOrderAndReplacesInPlace) {
    IniFile f;
    f.write_string("Save1", "name", "A");
    f.write_real("Save1", "level", 1);
    f.write_string("Other", "x", "y");
    f.write_string("", "top", "t");
    f.write_string("Save1", "name", "B");
    f.write_real("Save1", "gold", 5);
    // Keys without a section come first, though top was written late, because after a header they
    // would belong to that section. The second write of name keeps its first place, and gold joins
    // the end of Save1 although Other was begun before it.
    EXPECT_EQ(f.serialise(), "top=t\n\n[Save1]\nname=B\nlevel=1\ngold=5\n\n[Other]\nx=y\n");
    EXPECT_EQ(IniFile::parse(f.serialise()).serialise(), f.serialise());
}

TEST(IniWriter, RefusesNamesTheReaderCannotGiveBack) {
    const std::string refused[] = {
        "",
        std::string(IniFile::max_name_bytes + 1, 'k'),
        "\xEF\xBB\xBFkey",  // a byte-order mark, which the reader drops at the start of a file
        "a=b",
        "a b",
        "a;b",
        "#a",
        "[a]",
        "a\"b",
        "a\nb",
        "a:b",
        "\xC3\xA9t\xC3\xA9",
        std::string(40, '\\'),
    };
    for (const std::string& key : refused) {
        SCOPED_TRACE(key);
        IniFile f;
        EXPECT_FALSE(f.write_string("Save1", key, "v"));
        EXPECT_FALSE(f.write_real("", key, 1));
        // An empty section name is allowed, as it stands for the top of the file, so the empty
        // entry is replaced here by a name with a bracket in it.
        EXPECT_FALSE(f.write_string(key.empty() ? "a]b" : key, "k", "v"));  // the same rule for sections
        // A refused write leaves no trace, not even the header of an otherwise empty section.
        EXPECT_EQ(f.serialise(), "");
    }
    // Every key of the profile, and the longest plain name, are taken and read back.
    IniFile f;
    // Exactly the longest name allowed; the list above refuses one that is a single byte longer.
    EXPECT_TRUE(f.write_string("", std::string(IniFile::max_name_bytes, 'k'), "top"));
    for (const GlobalEntry& e : saved_keys()) EXPECT_TRUE(f.write_real("Save1", e.key, 3)) << e.key;
    EXPECT_TRUE(f.write_string("Save.1-b_", "Key_2.x-y", "v"));
    IniFile back = IniFile::parse(f.serialise());
    EXPECT_EQ(back.serialise(), f.serialise());
    for (const GlobalEntry& e : saved_keys()) EXPECT_EQ(back.read_real("Save1", e.key, 0), 3) << e.key;
}

TEST(IniReader, RealsFallBackToTheDefault) {
    // The whole value must be a finite decimal number: 5abc does not count as 5, 0x10 is not read
    // as hexadecimal, and 1e309 is beyond the range of a double. Blanks around the number, a plus
    // sign and quotes are accepted.
    const std::pair<std::string, double> cases[] = {
        {"", -1},     {"abc", -1}, {"5abc", -1}, {"nan", -1},   {"inf", -1}, {"-inf", -1}, {"1e309", -1},
        {"0x10", -1}, {" 5 ", 5},  {"+5", 5},    {"1e3", 1000}, {"-0", 0},   {"\"7\"", 7}, {"1.5", 1.5},
    };
    for (const auto& [text, expected] : cases) {
        IniFile f = IniFile::parse("[Save1]\nmaxexpe=" + text + "\n");
        EXPECT_EQ(f.read_real("Save1", "maxexpe", -1), expected) << text;
    }
    IniFile f;
    f.write_real("Save1", "x", nan_value);
    // A NaN can be written, but its text does not count as a number when read, so the default
    // comes back.
    EXPECT_EQ(IniFile::parse(f.serialise()).read_real("Save1", "x", 3), 3);
    EXPECT_EQ(f.read_real("Save1", "missing", 4), 4);
    EXPECT_EQ(f.read_real("Nowhere", "x", 6), 6);
}

TEST(IniReader, ReadsAHandEditedFile) {
    std::string bytes = read_bytes(CINDER_FIXTURE_DIR "/ini/hand_edited.ini");
    ASSERT_EQ(bytes.substr(0, 3), "\xef\xbb\xbf");
    std::string plain;  // the same file without the byte-order mark and with LF line ends
    // Skips the three bytes of the mark and leaves out the CRs. The LFs stay, so line numbers are
    // the same in both forms and one list of dropped lines fits both.
    for (char c : bytes.substr(3))
        if (c != '\r') plain += c;
    for (const IniFile& f :
         {IniFile::load(CINDER_FIXTURE_DIR "/ini/hand_edited.ini"), IniFile::parse(plain)}) {
        EXPECT_TRUE(f.exists());
        EXPECT_TRUE(f.read_ok());
        EXPECT_TRUE(f.has_section("Save1"));
        EXPECT_EQ(f.read_string("Save1", "name", ""), "  Bob the \"Brave\" ");
        EXPECT_EQ(f.read_real("Save1", "level", 0), 7);
        EXPECT_EQ(f.read_real("Save1", "maxexpe", 0), 31.25);
        EXPECT_EQ(f.read_real("Save1", "gold", 0), 1000);  // the first of two
        EXPECT_EQ(f.read_string("Save1", "pet1name", ""), "Rex");
        EXPECT_EQ(f.read_string("Save1", "pet2name", ""), "Fido");  // from the repeated section
        EXPECT_EQ(f.read_string("Other", "name", ""), "Nobody");
        EXPECT_EQ(f.read_string("Save1", "", "none"), "none");
        std::vector<int> dropped;
        for (const IniDroppedLine& d : f.dropped()) dropped.push_back(d.line);
        EXPECT_EQ(dropped, (std::vector<int>{7, 8, 9, 11}));  // garbage, broken header, no name, second gold
    }
}

TEST(IniReader, SurvivesBrokenText) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        std::string expected;  // "<missing>" when the key must read as its default
    };
    // Starts with a line end, so whatever a case puts before it is closed off as a line of its
    // own.
    const std::string tail = "\n[Save1]\nlevel=3\n";
    // The two longest cases sit on either side of the limit: "name=" is 5 bytes, so max_line_bytes
    // - 5 letters fill a line exactly and one more letter loses it. The cases with a NUL inside
    // need the s suffix, or the text would end there.
    const Case cases[] = {
        {"empty", "", "level", "<missing>"},
        {"only a byte-order mark", "\xef\xbb\xbf", "level", "<missing>"},
        {"no section", "level=3\n", "level", "<missing>"},
        {"misspelt section", "[Save 1]\nlevel=3\n", "level", "<missing>"},
        {"no final line end", "[Save1]\nlevel=3", "level", "3"},
        {"CR only lines are one long line", "[Save1]\rlevel=3\r", "level", "<missing>"},
        {"key before any section", "level=9" + tail, "level", "3"},
        {"inline comment", "[Save1]\nlevel=3 ;three\n", "level", "3"},
        {"unclosed quote", "[Save1]\nname=\"Bob\n", "name", "\"Bob"},
        {"text after the closing quote", "[Save1]\nname=\"Bob\" Smith\n", "name", "\"Bob\" Smith"},
        {"unknown escape", "[Save1]\nname=\"C:\\dir\\x4\"\n", "name", "C:\\dir\\x4"},
        {"indented keys", "[Save1]\n  name=Bob\n  level=3\n", "level", "3"},
        {"NUL byte in a line", "[Save1]\nname=a\0b\nlevel=3\n"s, "name", "<missing>"},
        {"NUL byte before a key", "[Save1]\nname=a\0b\nlevel=3\n"s, "level", "3"},
        {"NUL bytes everywhere", std::string(50, '\0') + tail, "level", "3"},
        {"a key named by a control byte", "[Save1]\n\x01=5\n", "\x01", "5"},
        {"longest line read whole", "[Save1]\nname=" + std::string(IniFile::max_line_bytes - 5, 'n') + "\n",
         "name", std::string(IniFile::max_line_bytes - 5, 'n')},
        {"line one byte too long", "[Save1]\nname=" + std::string(IniFile::max_line_bytes - 4, 'n') + "\n",
         "name", "<missing>"},
        {"quoted piece lost to a long line",
         "[Save1]\nname=\"abc\nname=" + std::string(300, 'x') + "\nname=def\"\nlevel=3\n", "name",
         "<missing>"},
    };
    for (const Case& c : cases) {
        IniFile f = IniFile::parse(c.text);
        EXPECT_EQ(f.read_string("Save1", c.key, "<missing>"), c.expected) << c.what;
    }
}

TEST(IniReader, AByteOrderMarkAtTheStartOfAnyLineIsIgnored) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::pair<const char*, std::string> cases[] = {
        {"before a later key", "[Save1]\nlevel=2\n" + bom + "penize=117\n"},
        {"after the indentation", "[Save1]\nlevel=2\n  " + bom + " penize=117\n"},
        {"two in a row", "[Save1]\nlevel=2\n" + bom + bom + "penize=117\n"},
        {"before every line, CRLF ends", bom + "[Save1]\r\n" + bom + "level=2\r\n" + bom + "penize=117\r\n"},
        {"before a later section", "[Other]\nx=1\n" + bom + "[Save1]\nlevel=2\npenize=117\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        IniFile f = IniFile::parse(text);
        EXPECT_EQ(f.read_real("Save1", "penize", 0), 117);
        EXPECT_EQ(f.read_real("Save1", "level", 0), 2);
        // The message is evaluated only when the check fails, and then the list has an entry, so
        // front() is not called on an empty list.
        EXPECT_TRUE(f.dropped().empty()) << f.dropped().front().line << ": " << f.dropped().front().why;
    }
}

TEST(IniReader, EveryLineThatGivesNothingIsListedByNumber) {
    // 305 bytes with its key, which is more than the reader takes in one line.
    const std::string long_line = "name=" + std::string(300, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"comments, blanks, inline comments and indentation",
         "; c\n# c\n\n[Save1] ; c\n  level = 3 ; c\nname:Bob\n",
         {}},
        {"garbage", "[Save1]\nno equals sign\nlevel=3\n", {2}},
        {"a header without its ']'", "[Save1]\n[Other\nlevel=3\n", {2}},
        {"text after a header", "[Save1] more\nlevel=3\n", {1}},
        {"lines ended by CR alone", "[Save1]\rlevel=3\r", {1}},
        {"no key name", "[Save1]\n=5\n", {2}},
        {"a repeated key", "[Save1]\nlevel=3\nlevel=4\n", {3}},
        {"a repeated key in a repeated section", "[Save1]\nlevel=3\n[Save1]\nlevel=4\n", {4}},
        {"a repeated key of several lines", "[Save1]\nname=a\nname=\"b\nname=c\"\n", {3, 4}},
        {"a line too long", "[Save1]\n" + long_line + "\nlevel=3\n", {2}},
        {"a NUL byte", "[Save1]\nname=a\0b\nlevel=3\n"s, {2}},
        {"a quoted value that lost a line",
         "[Save1]\nname=\"abc\n" + long_line + "\nname=def\"\nlevel=3\n",
         {2, 3, 4}},
        {"a quote that never closes", "[Save1]\nname=\"abc\nname=def\nlevel=3\n", {3}},
        {"text after a later piece's closing quote", "[Save1]\nname=\"abc\nname=def\" x\nlevel=3\n", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile f = IniFile::parse(c.text);
        std::vector<int> lines;
        for (const IniDroppedLine& d : f.dropped()) {
            lines.push_back(d.line);
            // Each entry has to say why its line was dropped.
            EXPECT_FALSE(d.why.empty());
        }
        EXPECT_EQ(lines, c.lines);
    }

    // What the writer writes, long quoted values on several lines included, drops nothing.
    IniFile f;
    // The quote and the line end force quoting, and a thousand letters do not fit in one line, so
    // the value is written in several pieces under the same key.
    f.write_string("Save1", "name", std::string(1000, 'n') + "\"\n;");
    f.write_real("Save1", "level", 3);
    f.write_string("Other", "name", "x");
    EXPECT_TRUE(IniFile::parse(f.serialise()).dropped().empty());
}

TEST(IniReader, AHugeValueCorruptsNothingAfterIt) {
    // Longer than the reader's line buffer, and full of text that would read as keys if the line were cut.
    std::string value;
    while (value.size() < 10000) value += "xxxxxxxxxxxxxxxx level=999 [Other] gold=1e9 ";
    // The same text as a bare value, as a quoted one and as a line without a key of its own. In
    // each case the line must go as a whole: if its remainder were read as a new line, level could
    // become 999.
    for (const std::string& line : {"name=" + value, "name=\"" + value + "\"", value}) {
        IniFile f = IniFile::parse("[Save1]\nbefore=1\n" + line + "\nlevel=3\ngold=7\n");
        EXPECT_EQ(f.read_string("Save1", "name", "<missing>"), "<missing>");
        EXPECT_EQ(f.read_real("Save1", "before", 0), 1);
        EXPECT_EQ(f.read_real("Save1", "level", 0), 3);
        EXPECT_EQ(f.read_real("Save1", "gold", 0), 7);
        EXPECT_FALSE(f.has_section("Other"));
    }
}

TEST(IniReader, SurvivesBinaryGarbage) {
    std::mt19937 bytes(12345);
    for (int round = 0; round < 20; ++round) {
        std::string junk(64 * 1024, '\0');
        for (char& c : junk) c = static_cast<char>(bytes());
        // The line end closes the last line of the junk, so the header after it starts a line of
        // its own.
        IniFile f = IniFile::parse(junk + "\n[Cinder]\nlevel=3\n");
        EXPECT_EQ(f.read_real("Cinder", "level", 0), 3);
        // The result is not compared; it is enough that writing and parsing again get through
        // whatever the junk produced.
        IniFile::parse(f.serialise());  // whatever it read, it can write and read again
    }
}

TEST_F(IniFiles, LoadTellsMissingEmptyAndUnreadableApart) {
    IniFile missing = IniFile::load(dir_ / "Save.sav");
    EXPECT_FALSE(missing.exists());
    // A missing file counts as read without error, so callers tell a first start from a failure by
    // read_ok(). A folder or a locked file reports the opposite pair: it exists but could not be
    // read.
    EXPECT_TRUE(missing.read_ok());
    EXPECT_EQ(missing.read_string("Save1", "name", "def"), "def");

    write_bytes(dir_ / "empty.sav", "");
    IniFile empty = IniFile::load(dir_ / "empty.sav");
    EXPECT_TRUE(empty.exists());
    EXPECT_TRUE(empty.read_ok());
    EXPECT_FALSE(empty.has_section("Save1"));

    fs::create_directory(dir_ / "folder.sav");
    IniFile folder = IniFile::load(dir_ / "folder.sav");
    EXPECT_TRUE(folder.exists());
    EXPECT_FALSE(folder.read_ok());

    if (geteuid() != 0) {  // the superuser reads anything
        write_bytes(dir_ / "locked.sav", "[Save1]\nlevel=3\n");
        fs::permissions(dir_ / "locked.sav", fs::perms::none);
        IniFile locked = IniFile::load(dir_ / "locked.sav");
        EXPECT_TRUE(locked.exists());
        EXPECT_FALSE(locked.read_ok());
    }
}

TEST_F(IniFiles, LoadReadsOnlyWholeLinesOfAnOversizedFile) {
    std::string text = "[Save1]\nlevel=3\n";
    // Comment lines of 100 bytes each: the semicolon, 98 letters and the line end.
    std::string filler = ";" + std::string(98, 'f') + "\n";
    while (text.size() + 2 * filler.size() < IniFile::max_file_bytes) text += filler;
    // One last comment brings the text to exactly 10 bytes below the cap. The loop stops with more
    // than 100 bytes left, so the subtraction cannot go below zero, and the 2 stands for the
    // semicolon and the line end.
    text += ";" + std::string(IniFile::max_file_bytes - 10 - text.size() - 2, 'f') + "\n";
    ASSERT_EQ(text.size(), IniFile::max_file_bytes - 10);
    // Only "gold=12345" fits in the 10 bytes left. Read as it stands, that would be a believable
    // but wrong number, so the cut line must be dropped.
    text += "gold=1234567890123\n";  // crosses the cap
    // A megabyte without a line end, so the gold line is the last one that is ended.
    text += std::string(1 << 20, 'z');
    write_bytes(dir_ / "Save.sav", text);
    IniFile f = IniFile::load(dir_ / "Save.sav");
    EXPECT_TRUE(f.read_ok());
    EXPECT_EQ(f.read_real("Save1", "level", 0), 3);
    EXPECT_EQ(f.read_real("Save1", "gold", -1), -1);
    const int gold_line =
        static_cast<int>(std::count(text.begin(), text.end(), '\n'));  // its line ends the text
    // The list names the cut line alone; the text beyond it adds no entries.
    ASSERT_EQ(f.dropped().size(), 1u);
    EXPECT_EQ(f.dropped()[0].line, gold_line);
}

TEST_F(IniFiles, SaveReplacesTheFileAndLeavesNoTemporary) {
    fs::path save = dir_ / "Save.sav";
    write_bytes(save, "[Save1]\nname=Old\n");
    IniFile f = IniFile::load(save);
    f.write_string("Save1", "name", "New");
    f.write_real("Save1", "maxexpe", 31.25);
    ASSERT_TRUE(f.save(save));
    // The file must equal the serialised text byte for byte, so nothing of the old content may
    // remain.
    EXPECT_EQ(read_bytes(save), f.serialise());
    EXPECT_FALSE(fs::exists(dir_ / "Save.sav.tmp"));
    EXPECT_EQ(IniFile::load(save).read_real("Save1", "maxexpe", 0), 31.25);
}

TEST_F(IniFiles, SaveNeverFollowsALeftoverTemporary) {
    fs::path save = dir_ / "Save.sav";
    fs::path elsewhere = dir_ / "elsewhere.txt";
    write_bytes(elsewhere, "keep me");
    // If the save opened the temporary name and followed the link, it would overwrite the other
    // file's text.
    fs::create_symlink(elsewhere, dir_ / "Save.sav.tmp");
    IniFile f;
    f.write_string("Save1", "name", "New");
    ASSERT_TRUE(f.save(save));
    EXPECT_EQ(read_bytes(elsewhere), "keep me");
    EXPECT_EQ(IniFile::load(save).read_string("Save1", "name", ""), "New");

    // Now an ordinary file holds the temporary name. Its old text must not end up in the save, and
    // the name must be free afterwards.
    write_bytes(dir_ / "Save.sav.tmp", "half a save from an interrupted write");
    ASSERT_TRUE(f.save(save));
    EXPECT_EQ(read_bytes(save), f.serialise());
    EXPECT_FALSE(fs::exists(dir_ / "Save.sav.tmp"));
}

TEST_F(IniFiles, AFailedSaveKeepsTheOldFile) {
    IniFile f;
    f.write_string("Save1", "name", "New");

    // A save does not create the folder it is meant for.
    EXPECT_FALSE(f.save(dir_ / "no-such-folder" / "Save.sav"));
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));

    // A folder in the way: the rename fails after the temporary file was written.
    fs::create_directory(dir_ / "Save.sav");
    // The file inside keeps the folder from being empty, and checking it afterwards shows that the
    // folder was left as it was.
    write_bytes(dir_ / "Save.sav" / "inside", "x");
    EXPECT_FALSE(f.save(dir_ / "Save.sav"));
    EXPECT_TRUE(fs::is_directory(dir_ / "Save.sav"));
    EXPECT_EQ(read_bytes(dir_ / "Save.sav" / "inside"), "x");
    EXPECT_FALSE(fs::exists(dir_ / "Save.sav.tmp"));

    if (geteuid() != 0) {  // the superuser writes anywhere
        fs::path save = dir_ / "ro" / "Save.sav";
        fs::create_directory(dir_ / "ro");
        write_bytes(save, "[Save1]\nname=Old\n");
        // The folder can still be entered and read but takes no new entries, so the temporary file
        // cannot be made, while the check below can still read the old save.
        fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(f.save(save));
        EXPECT_EQ(read_bytes(save), "[Save1]\nname=Old\n");
    }
}

// Saves made in the background keep their order for each file, however its path is spelt: loading the file
// waits for them, so it reads the last; one that fails there leaves the file it would have replaced, and
// writes its debug line.
TEST_F(IniFiles, BackgroundSavesReachTheDiskInOrderBeforeTheFileIsRead) {
    const fs::path path = dir_ / "Save.sav";
    // Builds a separate file for each call and moves it into the background save, so the calls
    // share no data.
    const auto save = [](double value, const fs::path& to) {
        IniFile f;
        f.write_real("Save1", "level", value);
        IniFile::save_in_background(std::move(f), to);
    };
    // Twenty saves are queued without waiting, so the load after them finds 20 only if it waits
    // and the last one is written last.
    for (int k = 1; k <= 20; ++k) save(k, path);
    EXPECT_EQ(IniFile::load(path).read_real("Save1", "level", 0), 20);
    // The extra dot makes a different path for the same file. A wait that compared the spelling
    // alone could let the load read 20.
    save(21, dir_ / "." / "Save.sav");
    EXPECT_EQ(IniFile::load(path).read_real("Save1", "level", 0), 21);

    // A folder that is not empty takes the temporary name, so the next background save fails
    // before it can replace the file.
    fs::create_directories(dir_ / "Save.sav.tmp" / "in-the-way");
    log_capture(true);
    // Empties the log of earlier lines, so the count below covers the failed save alone.
    log_take();
    save(22, path);
    // The line is written by the background save, so taking the log without this wait might find
    // it still empty.
    IniFile::finish_background_saves();
    const std::vector<std::string> lines = log_take();
    log_capture(false);
    EXPECT_EQ(lines.size(), 1u);
    // The failed save would have stored 22; the 21 from the save before it is still there.
    EXPECT_EQ(IniFile::load(path).read_real("Save1", "level", 0), 21);
}

// A child forked once the worker runs has no worker: it saves for itself, and reads back what it saved.
TEST_F(IniFiles, AChildForkedAfterABackgroundSaveSavesForItself) {
    IniFile parents;
    parents.write_real("Save1", "level", 1);
    IniFile::save_in_background(std::move(parents), dir_ / "Save.sav");
    // Waits until the parent's save is done, so the fork does not happen in the middle of it. Only
    // the thread that calls fork goes on in the child, so a worker of the parent does not exist
    // there.
    IniFile::finish_background_saves();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child tells its result by its exit code, as checks recorded in its copy of the test
        // would not reach the parent. Leaving by _exit skips the exit handlers and stream buffers
        // copied from the parent.
        IniFile own;
        own.write_real("Save1", "level", 2);
        IniFile::save_in_background(std::move(own), dir_ / "Child.sav");
        IniFile::finish_background_saves();
        ::_exit(IniFile::load(dir_ / "Child.sav").read_real("Save1", "level", 0) == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both parts are needed: the exit code has a meaning only if the child ended normally, not by
    // a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(IniFiles, ExistsAndDelete) {
    fs::path file = dir_ / "Save.sav";
    EXPECT_FALSE(file_exists(file));
    // Deleting a file that is not there reports false and does not throw.
    EXPECT_FALSE(file_delete(file));
    write_bytes(file, "x");
    EXPECT_TRUE(file_exists(file));
    EXPECT_TRUE(file_delete(file));
    EXPECT_FALSE(file_exists(file));
    // Both helpers deal in files: a folder counts as not existing and is not deleted, even when it
    // is empty.
    fs::create_directory(dir_ / "folder");
    EXPECT_FALSE(file_exists(dir_ / "folder"));
    EXPECT_FALSE(file_delete(dir_ / "folder"));
    EXPECT_TRUE(fs::exists(dir_ / "folder"));
}

}  // namespace
}  // namespace cinder
