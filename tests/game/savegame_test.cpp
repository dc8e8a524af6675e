// The profile file: what the first save holds, what a missing or bad key reads as, round trips, saves that
// are cut short, hostile files, and where the loader sends the player.
#include "game/savegame.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/log.hpp"
#include "profile_keys.hpp"

namespace cinder {
namespace {

namespace fs = std::filesystem;
using namespace profile_test;

const fs::path fixtures = fs::path(CINDER_FIXTURE_DIR) / "saves";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The start of a run without the logo: the new-game values are set first (the logo room's first object),
// then the loading room's loader reads the file and leaves for the camp or the new-character screen.
void start_run(Harness& h) {
    TypeInfo* start = types().find("objstartvariables");
    ASSERT_NE(start, nullptr);
    world().create(start->id, 0, 0);
    h.room("loadroom");
    h.step(1);
}

Value value_of(const GameState& g, const std::string& key) {
    Value v;
    EXPECT_TRUE(g.get(key, v)) << key;
    return v;
}

// The saved globals compared in their exact written form (strings as they stand, reals to the last bit).
void expect_same_profile(const GameState& a, const GameState& b) {
    for (const SavedKey& k : saved_profile_keys())
        EXPECT_EQ(value_of(a, k.key).text(), value_of(b, k.key).text()) << k.key;
}

TEST(Save, FirstStartWithoutAFileOpensTheNewCharacterScreenAndTheFirstSaveHoldsTheNewGameValues) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    start_run(h);
    EXPECT_EQ(world().room(), "newcharacter");
    EXPECT_EQ(gs().autoaiming, 1);
    EXPECT_EQ(gs().aimvisible, 0);
    EXPECT_FALSE(fs::exists(h.save_dir() / "Save.sav.bad"));

    gs().name = "player";  // what the untouched name prompt leaves
    scr_savegame();
    IniFile::finish_background_saves();
    EXPECT_EQ(slurp(h.save_dir() / "Save.sav"), slurp(fixtures / "new_game.sav"));
    EXPECT_FALSE(fs::exists(h.save_dir() / "Save.sav.tmp"));
}

TEST(Save, LaterStartWithAFileOpensTheCampWithTheUnsavedStateFromItsNewGameValues) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    spit(h.save_dir() / "Save.sav", "[Save1]\nname=Ann\nlevel=12\ndialog=550\nheawen=1\nvlna=8\n");
    gs().dialog = 103;
    gs().heawen = 1;
    gs().vlna = 6;
    gs().vlnaenemies = 20;
    gs().enemiesspawned = 4;
    start_run(h);
    EXPECT_EQ(world().room(), "gamemenu");
    EXPECT_EQ(gs().name, "Ann");
    EXPECT_EQ(gs().level, 12);
    EXPECT_EQ(gs().dialog, 0);
    EXPECT_EQ(gs().heawen, 0);
    EXPECT_EQ(gs().vlna, 1);
    EXPECT_EQ(gs().vlnaenemies, 3);
    EXPECT_EQ(gs().enemiesspawned, 0);
}

TEST(Save, MissingKeysTakeTheirReaderDefaults) {
    const fs::path dir = fs::temp_directory_path() / ("cinder-save-defaults-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Save.sav";

    // An empty section, and a file that is nothing but a section header of another name.
    for (const char* text : {"[Save1]\n", "[Profile]\nlevel=9\n"}) {
        spit(file, text);
        GameState g;
        scramble(g);
        ASSERT_TRUE(load_profile(g, file));
        for (const SavedKey& k : saved_profile_keys())
            EXPECT_EQ(value_of(g, k.key).text(), k.missing.text()) << k.key << " in " << text;
    }

    // Each key missing from an otherwise full file reads as its default; the rest read as written.
    GameState full;
    scramble(full);
    ASSERT_TRUE(save_profile(full, file));
    const std::string whole = slurp(file);
    for (const SavedKey& k : saved_profile_keys()) {
        std::string text = whole;
        const std::string line = "\n" + k.key + "=";
        size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << k.key;
        text.erase(at + 1, text.find('\n', at + 1) - at);
        spit(file, text);
        GameState g;
        ASSERT_TRUE(load_profile(g, file));
        EXPECT_EQ(value_of(g, k.key).text(), k.missing.text()) << k.key;
        EXPECT_EQ(g.penize == full.penize, k.key != "penize") << k.key;
    }
    fs::remove_all(dir);
}

TEST(Save, RoundTripKeepsEveryValueAsWritten) {
    const fs::path dir = fs::temp_directory_path() / ("cinder-save-trip-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Save.sav";

    GameState out;
    scramble(out);
    out.maxexpe = 31.25;  // after two level-ups
    out.expe = 95.367431640625;
    out.tower3x = -412.75;
    out.barricade8y = -1e308;
    out.level = 51;
    out.chosenmap = 7;  // kept as read; the screens treat it as map 0
    out.name = "";
    out.pet1name = std::string(64, 'x');
    out.pet2name = "a;b=c#[d]\"e\" \x01\t";
    out.aimvisible = 0;
    out.autoaiming = 1;
    ASSERT_TRUE(save_profile(out, file));

    GameState in;
    ASSERT_TRUE(load_profile(in, file));
    expect_same_profile(in, out);
    EXPECT_EQ(in.maxexpe, 31.25);
    fs::remove_all(dir);
}

TEST(Save, LoadForcesAutoAimOnAndTheAimConeHidden) {
    const fs::path dir = fs::temp_directory_path() / ("cinder-save-aim-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    spit(dir / "Save.sav", "[Save1]\naimvisible=1\nautoaiming=0\n");
    GameState g;
    ASSERT_TRUE(load_profile(g, dir / "Save.sav"));
    EXPECT_EQ(g.aimvisible, 0);
    EXPECT_EQ(g.autoaiming, 1);
    fs::remove_all(dir);
}

TEST(Save, ReaderToleratesAHandEditedFile) {
    GameState g;
    ASSERT_TRUE(load_profile(g, fixtures / "hand_edited.sav"));
    EXPECT_EQ(g.name, "Ann Lee");
    EXPECT_EQ(g.pet1name, "Bruno");
    EXPECT_EQ(g.level, 12);  // the first of two lines wins; the other section is not read
    EXPECT_EQ(g.maxexpe, 95.367431640625);
    EXPECT_EQ(g.penize, 350);
    EXPECT_EQ(g.chosenmap, 3);
    EXPECT_EQ(g.pet2name, "wolf");
}

struct HostileCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::function<void(const GameState&)> check;
};

TEST(Save, HostileFilesLoadWithoutACrashAndWriteBackCleanly) {
    const std::string long_name(10000, 'N');
    const HostileCase cases[] = {
        {"binary garbage",
         [](const fs::path& p) {
             std::string junk;
             for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919 + 13) & 0xFF);
             spit(p, junk);
         },
         [](const GameState& g) {
             EXPECT_EQ(g.level, 1);
             EXPECT_EQ(g.maxexpe, 20);
         }},
        {"a file larger than the reader reads",
         [](const fs::path& p) {
             std::string big = "[Save1]\nlevel=4\n";
             std::string filler = "junk=" + std::string(150, 'j') + "\n";
             while (big.size() < (IniFile::max_file_bytes + (1u << 20))) big += filler;
             big += "penize=999\n";
             spit(p, big);
         },
         [](const GameState& g) {
             EXPECT_EQ(g.level, 4);
             EXPECT_EQ(g.penize, 0);
         }},
        {"a 10 000-character name",
         [&](const fs::path& p) { spit(p, "[Save1]\nname=" + long_name + "\nlevel=3\n"); },
         [](const GameState& g) {
             // Lines beyond the reader's limit are skipped alone.
             EXPECT_EQ(g.name, "player");
             EXPECT_EQ(g.level, 3);
         }},
        {"a quoted name with control characters",
         [](const fs::path& p) { spit(p, "[Save1]\nname=\"A\\x01B\\nC;=\\\"\"\nlevel=2\n"); },
         [](const GameState& g) {
             EXPECT_EQ(g.name,
                       "A\x01"
                       "B\nC;=\"");
             EXPECT_EQ(g.level, 2);
         }},
        {"numbers that are not finite or not numbers",
         [](const fs::path& p) {
             spit(p,
                  "[Save1]\nlevel=nan\npenize=inf\nexpe=-inf\nfogq=abc\nsounds=5abc\njoyoption=1e309\n"
                  "pet1level=\ntotalkills=0x10\n");
         },
         [](const GameState& g) {
             EXPECT_EQ(g.level, 1);
             EXPECT_EQ(g.penize, 0);
             EXPECT_EQ(g.expe, 0);
             EXPECT_EQ(g.fogq, 0);
             EXPECT_EQ(g.sounds, 0);
             EXPECT_EQ(g.joyoption, 1);
             EXPECT_EQ(g.pet1level, 1);
             EXPECT_EQ(g.totalkills, 0);
         }},
        {"extreme and out-of-range values are kept as read",
         [](const fs::path& p) {
             spit(p, "[Save1]\npenize=-1e308\nchosenmap=7\nequipedweapon=-1\npet=2.5\n");
         },
         [](const GameState& g) {
             EXPECT_EQ(g.penize, -1e308);
             EXPECT_EQ(g.chosenmap, 7);
             EXPECT_EQ(g.equipedweapon, -1);
             EXPECT_EQ(g.pet, 2.5);
         }},
        {"maxexpe 0", [](const fs::path& p) { spit(p, "[Save1]\nmaxexpe=0\n"); },
         [](const GameState& g) { EXPECT_EQ(g.maxexpe, 20); }},
        {"maxexpe -5", [](const fs::path& p) { spit(p, "[Save1]\nmaxexpe=-5\n"); },
         [](const GameState& g) { EXPECT_EQ(g.maxexpe, 20); }},
        {"maxexpe nan", [](const fs::path& p) { spit(p, "[Save1]\nmaxexpe=nan\n"); },
         [](const GameState& g) { EXPECT_EQ(g.maxexpe, 20); }},
        {"maxexpe text", [](const fs::path& p) { spit(p, "[Save1]\nmaxexpe=lots\n"); },
         [](const GameState& g) { EXPECT_EQ(g.maxexpe, 20); }},
        {"an empty file", [](const fs::path& p) { spit(p, ""); },
         [](const GameState& g) { EXPECT_EQ(g.name, "player"); }},
        {"a folder in the file's place", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         [](const GameState& g) { EXPECT_EQ(g.pet1name, "bear"); }},
    };

    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        const fs::path file = h.save_dir() / "Save.sav";
        c.make(file);
        start_run(h);
        EXPECT_EQ(world().room(), "gamemenu");
        c.check(gs());
        EXPECT_TRUE(std::isfinite(gs().maxexpe) && gs().maxexpe > 0);

        // What was read goes back to disk and reads back the same.
        GameState before = gs();
        ASSERT_TRUE(save_profile(gs(), file));
        GameState after;
        ASSERT_TRUE(load_profile(after, file));
        expect_same_profile(after, before);
        IniFile written = IniFile::load(file);
        EXPECT_TRUE(written.has_section("Save1"));
    }
}

TEST(Save, LongAndOddNamesInMemoryWriteBackWithoutBreakingTheFile) {
    const fs::path dir = fs::temp_directory_path() / ("cinder-save-names-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Save.sav";
    GameState out;
    out.name = std::string(10000, 'N') + "\r\n[Save1]\nlevel=50";
    out.pet1name = std::string("nul\0byte", 8);
    out.level = 7;
    ASSERT_TRUE(save_profile(out, file));
    GameState in;
    ASSERT_TRUE(load_profile(in, file));
    EXPECT_EQ(in.name, out.name);
    EXPECT_EQ(in.pet1name, out.pet1name);
    EXPECT_EQ(in.level, 7);
    fs::remove_all(dir);
}

TEST(Save, AnUnreadableFileIsKeptAsideOnceBeforeItIsReplaced) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const fs::path file = h.save_dir() / "Save.sav";
    static const char junk[] = "\x00\x01\x02 not a profile \xFF\xFE";
    const std::string junk_bytes(junk, sizeof junk - 1);
    spit(file, junk_bytes);
    start_run(h);
    EXPECT_EQ(world().room(), "gamemenu");

    gs().penize = 77;
    scr_savegame();
    EXPECT_EQ(slurp(h.save_dir() / "Save.sav.bad"), junk_bytes);
    GameState g;
    ASSERT_TRUE(load_profile(g, file));
    EXPECT_EQ(g.penize, 77);

    // The next save replaces a good file and leaves the copy alone.
    spit(h.save_dir() / "Save.sav.bad", "older copy");
    gs().penize = 78;
    scr_savegame();
    EXPECT_EQ(slurp(h.save_dir() / "Save.sav.bad"), "older copy");
}

// The log lines of a start from the file, and of nothing else.
std::vector<std::string> start_run_logged(Harness& h) {
    log_capture(true);
    log_take();
    start_run(h);
    std::vector<std::string> lines = log_take();
    log_capture(false);
    return lines;
}

std::vector<std::string> ignored_lines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.find("ignored") != std::string::npos) out.push_back(l);
    return out;
}

TEST(Save, AByteOrderMarkBeforeALaterLineLosesNoKey) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const fs::path file = h.save_dir() / "Save.sav";
    fs::copy_file(fixtures / "bom_later_line.sav", file);
    const std::vector<std::string> log = start_run_logged(h);
    EXPECT_EQ(world().room(), "gamemenu");
    EXPECT_EQ(gs().penize, 117);
    EXPECT_EQ(gs().name, "Ann");
    EXPECT_EQ(gs().level, 4);
    EXPECT_TRUE(ignored_lines(log).empty()) << ignored_lines(log).front();

    scr_savegame();
    EXPECT_NE(slurp(file).find("\npenize=117\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(h.save_dir() / "Save.sav.bad"));  // nothing was lost, so nothing is kept aside
}

TEST(Save, EveryDroppedLineIsLoggedByNumberAndTheFileIsKeptAsideBeforeItIsReplaced) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const fs::path file = h.save_dir() / "Save.sav";
    const std::string original = slurp(fixtures / "dropped_lines.sav");
    spit(file, original);
    const std::vector<std::string> log = ignored_lines(start_run_logged(h));
    EXPECT_EQ(world().room(), "gamemenu");
    EXPECT_EQ(gs().name, "Ann");
    EXPECT_EQ(gs().level, 4);
    EXPECT_EQ(gs().pet1name, "\"Rex");  // a quote that never closes: its first line as written
    EXPECT_EQ(gs().penize, 117);
    EXPECT_EQ(gs().expe, 0);  // from another section: not the profile's

    // Garbage, a broken header, no key name, a repeated key, an unknown key, the rest of a value that never
    // closes, a line too long, text after a header, a key of another section.
    const int dropped[] = {5, 6, 7, 8, 9, 11, 12, 13, 16};
    ASSERT_EQ(log.size(), std::size(dropped));
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].rfind("save: Save.sav line " + std::to_string(dropped[i]) + " is ignored: ", 0), 0u)
            << log[i];

    gs().level = 5;
    scr_savegame();
    EXPECT_EQ(slurp(h.save_dir() / "Save.sav.bad"), original);
    GameState g;
    ASSERT_TRUE(load_profile(g, file));
    EXPECT_EQ(g.penize, 117);
    EXPECT_EQ(g.level, 5);
    EXPECT_TRUE(IniFile::load(file).dropped().empty());
}

TEST(Save, AFileOfManyDroppedLinesIsLoggedInFullUpToACapThenSummedUp) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    std::string text = "[Save1]\nlevel=3\n";
    for (int i = 0; i < 5000; ++i) text += "junk\n";
    spit(h.save_dir() / "Save.sav", text);
    const std::vector<std::string> log = ignored_lines(start_run_logged(h));
    EXPECT_EQ(gs().level, 3);
    ASSERT_EQ(log.size(), 51u);
    EXPECT_EQ(log[0].rfind("save: Save.sav line 3 is ignored: ", 0), 0u) << log[0];
    EXPECT_EQ(log[49].rfind("save: Save.sav line 52 is ignored: ", 0), 0u) << log[49];
    EXPECT_EQ(log[50], "save: Save.sav: 4950 more lines are ignored, up to line 5002");
}

TEST(Save, AFolderInTheFilesPlaceIsMovedAsideSoSavesWork) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const fs::path file = h.save_dir() / "Save.sav";
    fs::create_directories(file / "inside");
    start_run(h);
    gs().level = 5;
    scr_savegame();
    EXPECT_TRUE(fs::is_directory(h.save_dir() / "Save.sav.bad" / "inside"));
    GameState g;
    ASSERT_TRUE(load_profile(g, file));
    EXPECT_EQ(g.level, 5);
}

TEST(Save, ASaveStoppedHalfwayLeavesALoadableProfile) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    const fs::path file = h.save_dir() / "Save.sav";
    const fs::path tmp = h.save_dir() / "Save.sav.tmp";
    gs().name = "Ann";
    gs().level = 9;
    ASSERT_TRUE(save_profile(gs(), file));
    const std::string good = slurp(file);

    // A stop after the temporary file was half written: the profile on disk is the old one.
    spit(tmp, "[Save1]\nname=Ann\nlev");
    GameState g;
    ASSERT_TRUE(load_profile(g, file));
    EXPECT_EQ(g.level, 9);
    EXPECT_EQ(g.name, "Ann");

    // The next save clears the leftover and goes through.
    gs().level = 10;
    ASSERT_TRUE(save_profile(gs(), file));
    EXPECT_FALSE(fs::exists(tmp));
    ASSERT_TRUE(load_profile(g, file));
    EXPECT_EQ(g.level, 10);

    // A save that cannot be written (the temporary file cannot be made) keeps the old file and logs one line.
    const std::string before = slurp(file);
    fs::create_directories(tmp / "blocker");
    gs().level = 11;
    log_capture(true);
    log_take();
    EXPECT_FALSE(save_profile(gs(), file));
    scr_savegame();
    IniFile::finish_background_saves();
    std::vector<std::string> lines = log_take();
    log_capture(false);
    EXPECT_EQ(lines.size(), 2u);  // one for each failed save
    EXPECT_EQ(slurp(file), before);

    // The next start still finds the profile.
    fs::remove_all(tmp);
    gs().level = 1;
    start_run(h);
    EXPECT_EQ(world().room(), "gamemenu");
    EXPECT_EQ(gs().level, 10);
}

TEST(Save, TheLoadingRoomWithoutAFileOpensTheNewCharacterScreen) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().aimvisible = 1;
    gs().autoaiming = 0;
    gs().level = 4;
    h.room("loadroom");
    h.step(1);
    EXPECT_EQ(world().room(), "newcharacter");
    EXPECT_EQ(gs().aimvisible, 0);
    EXPECT_EQ(gs().autoaiming, 1);
    EXPECT_EQ(gs().level, 4);  // without a file the globals keep what they held
    EXPECT_FALSE(fs::exists(h.save_dir() / "Save.sav"));
}

}  // namespace
}  // namespace cinder
