// Start-up checks of the shipped assets, the harness, and the scenario runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "build_settings.hpp"
#include "platform/assets.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/draw.hpp"
#include "platform/harness.hpp"
#include "platform/log.hpp"
#include "platform/room_draw.hpp"
#include "platform/tiled.hpp"
#include "platform/type_ref.hpp"
#include "tests/platform/temp_dir.hpp"

using namespace cinder;
namespace fs = std::filesystem;

namespace {

using testing_files::TempDir;
using testing_files::write;

// A copy of the shipped assets with one file replaced.
fs::path broken_assets(const TempDir& d, const std::string& rel, const std::string& text) {
    // Damage is done to the copy, never to the shipped folder. A rel that names no shipped file
    // adds one, but its folder must exist already, as the stream makes none.
    fs::copy(CINDER_ASSET_DIR_FOR_TESTS, d.path / "assets", fs::copy_options::recursive);
    write(d.path / "assets" / rel, text);
    return d.path / "assets";
}

TEST(Engine, ShippedAssetsLoad) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.start();
    h.step(3);
    EXPECT_FALSE(h.world().room().empty());
}

TEST(Engine, ABrokenAssetStopsTheStartWithTheFileAndEntryNamed) {
    struct Case {
        std::string file, text, expect;
    };
    for (const Case& c :
         {Case{"rooms/loadroom.tmj", "{ not json", "loadroom.tmj"},
          Case{"rooms/gamemenu.tmj",
               R"({"type":"map","width":20,"height":12,"tilewidth":64,"tileheight":64,"infinite":false,
                                  "tilesets":[],"layers":[{"name":"i","type":"objectgroup","objects":[{"id":1,"type":"objnosuchthing","x":1,"y":2}]}]})",
               "objnosuchthing"},
          Case{"rooms/gamemenu.tmj",
               R"({"type":"map","width":20,"height":12,"tilewidth":64,"tileheight":64,"infinite":false,
                                  "tilesets":[],"layers":[{"name":"i","type":"objectgroup","objects":[{"id":1,"type":"objplayer","x":1,"y":2,
                                  "properties":[{"name":"zivott","type":"float","value":3}]}]}]})",
               "gamemenu.tmj: object 0 (objplayer) sets 'zivott', which is no variable of objplayer"},
          Case{"sprites/zz_broken.json", R"({"sprites": {"sprbroken": {"file": "x.svg"}}})", "sprbroken"},
          Case{"sounds/sounds.json", R"({"so_buttonhit1": 5})", "so_buttonhit1"}}) {
        TempDir d("cinder-engine");
        Engine e;
        EngineOptions o;
        o.asset_dir = broken_assets(d, c.file, c.text);
        o.save_dir = d.path / "save";
        o.draw = false;
        std::string error;
        EXPECT_FALSE(e.init(o, &error)) << c.file;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.file << ": " << error;
    }
}

TEST(Engine, ACutDrawingAmongTheShippedOnesIsNamedAtStart) {
    TempDir d("cinder-engine");
    std::ifstream cut_file(fs::path(CINDER_FIXTURE_DIR) / "sprites" / "logo_cut.svg", std::ios::binary);
    std::stringstream cut;
    cut << cut_file.rdbuf();
    Engine e;
    EngineOptions o;
    o.asset_dir = broken_assets(d, "sprites/logo/yrmblogo.svg", cut.str());
    o.save_dir = d.path / "save";
    o.draw = false;
    std::string error;
    log_capture(true);
    log_take();
    EXPECT_TRUE(e.init(o, &error)) << error;  // a broken drawing is shown as a placeholder, not fatal
    std::vector<std::string> named;
    for (const std::string& line : log_take())
        if (line.starts_with("assets: ")) named.push_back(line);
    log_capture(false);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("sprites/logo/yrmblogo.svg: the file ends inside"), std::string::npos)
        << named[0];
}

TEST(Engine, TheHarnessRefusesARoomItDoesNotHave) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_THROW(h.room("gamemenuu"), std::invalid_argument);
    EXPECT_THROW(create_by_name("objplayerr", 0, 0), std::invalid_argument);
    // Registration must come before the create: an unknown name throws, as the line above shows,
    // while a registered one gives null.
    register_types_to_come({"objnotyetbuilt"});
    EXPECT_EQ(create_by_name("objnotyetbuilt", 0, 0), nullptr);  // still to come: absent, not an error
}

// The build's address may hold a developer's real leaderboard: a test's scores must not land there.
TEST(Engine, TheHarnessSendsNothingToTheBuildsLeaderboardUnlessTold) {
    {
        // The inner block ends this harness before the second one is built, so the two do not live
        // side by side.
        Harness plain(logic_only());
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_NE(plain.engine().leaderboard_url(), settings::leaderboard_url);
    }
    HarnessOptions told = logic_only();
    told.leaderboard_url = "http://127.0.0.1:4242";
    Harness h(told);
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(h.engine().leaderboard_url(), "http://127.0.0.1:4242");
}

TEST(Engine, ScreenshotIsAPng) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.start();
    h.step(2);
    TempDir d("cinder-engine");
    ASSERT_TRUE(h.shot(d.path / "shot.png"));
    std::ifstream f(d.path / "shot.png", std::ios::binary);
    std::array<char, 4> magic{};
    f.read(magic.data(), 4);
    EXPECT_EQ(std::string(magic.data() + 1, 3), "PNG");
}

TEST(Engine, EnteringARoomMakesItsTexturesBeforeItsFirstFrame) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    log_capture(true);
    log_take();
    h.room("room1");
    const std::vector<std::string> lines = log_take();
    log_capture(false);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("room room1 entered in ", 0) == 0 && l.ends_with(" ms");
    })) << "no room-entry time in the log";

    // No step has run: what is made was made as the room started, so making it now makes nothing.
    auto made_already = [](std::string_view sprite) {
        const Sprite* s = sprites().find(sprite);
        return s && !canvas().make_sprite_texture(*s);
    };
    for (const Instance* i : h.world().instances()) {
        if (i->alive() && i->sprite_index) {
            EXPECT_TRUE(made_already(i->sprite_name())) << i->type_name();
        }
    }
    // What the player preloads: his walk and his attack, his bullets, and the dust those raise.
    const TypeInfo* dirt = types().find("objdirtpart");
    ASSERT_NE(dirt, nullptr);
    for (std::string_view s : {std::string_view("playerrun90b"), std::string_view("playerattack0b"),
                               std::string_view("sprplayerkulka"), std::string_view(dirt->sprite)})
        EXPECT_TRUE(made_already(s)) << s;
    const RoomData* map = h.world().room_def("room1")->data.get();
    ASSERT_FALSE(map->tilesets.empty());
    EXPECT_FALSE(canvas().make_image_texture(map->tilesets[0].image)) << "the ground tiles";
    // A camp picture room1 never shows is not made by entering it.
    EXPECT_FALSE(made_already("menuoverlay"));
}

// While a room shows, the rooms it leads to have their textures made: the camp the chosen map's room, the
// logo the camp, the bosses screen the dungeons the level opens, a wild room the rooms its exits lead to, a
// death the round's end screen, a caption the next scene of the tutorial.
TEST(Engine, ARoomMakesTheTexturesOfTheRoomsItLeadsTo) {
    struct Case {
        const char* room;
        double chosenmap, level;
        bool dying;
        const char* next;
    };
    const Case cases[] = {
        {"gamemenu", 3, 1, false, "room3"},        {"logoroom", 0, 1, false, "gamemenu"},
        {"capemenu", 0, 60, false, "dung4"},       {"wildroom1", 0, 1, false, "wildroom5"},
        {"room1", 1, 1, true, "gamefinishedroom"}, {"introscene3", 0, 1, false, "storyroom1"},
        {"capemenu", 0, 60, false, "dung1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        h.world().globals().set("chosenmap", Value(c.chosenmap));
        h.world().globals().set("level", Value(c.level));
        h.room(c.room);
        if (c.dying) first_by_name("objplayer")->set_var("zivot", Value(0));
        h.step(2);
        ASSERT_EQ(h.world().room(), c.room);
        canvas().finish_textures_ahead();
        const RoomData* next = h.world().room_def(c.next)->data.get();
        int named = 0;
        // The placed instances' sprites: their types' own, and any the map gives one.
        for (const RoomObject& o : next->objects) {
            const TypeInfo* t = types().find(o.type);
            std::vector<const Sprite*> shown{t && !t->sprite.empty() ? sprites().find(t->sprite) : nullptr};
            for (const auto& [key, value] : o.props)
                if (value.kind == PropValue::string) shown.push_back(sprites().find(value.str));
            for (const Sprite* s : shown) {
                if (!s || s->missing) continue;
                ++named;
                EXPECT_TRUE(canvas().has_sprite_texture(s->name)) << c.next << " shows " << s->name;
            }
        }
        EXPECT_GT(named, 0);
        for (const TileSet& ts : next->tilesets)
            EXPECT_FALSE(canvas().make_image_texture(ts.image)) << c.next << "'s tiles " << ts.image;
    }
    // The camp leads to the shops its hidden hot-spots open, as to every screen its buttons do.
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("gamemenu");
    const std::vector<std::string> ahead = rooms_ahead(h.world());
    for (const char* screen : {"weaponry", "armory", "capemenu", "options", "leaderboardsroom"})
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), screen), ahead.end()) << screen;
}

// Textures made ahead stop at their bound: past it, what is still asked for ahead is let go, and the room's
// own textures stay.
TEST(Engine, TexturesMadeAheadStopAtTheirBound) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.world().globals().set("chosenmap", Value(0));
    // The steps make nothing ahead: with their own bound they would make what the workers have read by then.
    make_rooms_ahead(false);
    h.room("gamemenu");
    h.step(1);
    make_rooms_ahead(true);
    ASSERT_GT(make_textures_ahead_of(h.world(), rooms_ahead(h.world())), 0) << "room2's pictures asked for";
    canvas().make_textures_ahead(1 << 20, 0);
    canvas().finish_textures_ahead();
    EXPECT_TRUE(canvas().has_sprite_texture("menuoverlay")) << "the camp's own";
    EXPECT_FALSE(canvas().has_sprite_texture("ghulwalk0")) << "room2's, asked for ahead past the bound";
}

// A room's entry lets go of the last room's textures only after a notice: those the new room draws in its
// first frames though it does not name them, and those of the rooms it leads to, stay; the rest go.
TEST(Engine, TheLastRoomsTexturesStayForWhatTheNextRoomDrawsOrLeadsTo) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.world().globals().set("chosenmap", Value(0));
    h.room("gamemenu");
    h.step(3);
    canvas().finish_textures_ahead();  // room2's pictures too, made ahead
    for (const char* s : {"menuoverlay", "ghulwalk90", "ghulwalk0"})
        ASSERT_TRUE(canvas().has_sprite_texture(s)) << s;
    h.room("armory");
    h.step(2);
    draw_sprite("ghulwalk90", 0, 0, 0);  // drawn by the new room without its naming it
    h.step(Canvas::notice_frames);
    EXPECT_TRUE(canvas().has_sprite_texture("menuoverlay")) << "the camp's, which the armoury leads back to";
    EXPECT_TRUE(canvas().has_sprite_texture("ghulwalk90")) << "drawn while on notice";
    EXPECT_FALSE(canvas().has_sprite_texture("ghulwalk0")) << "neither drawn nor led to";
}

// A room's own pictures read on the workers wait for their first drawing: only the rooms ahead have theirs
// made into textures between frames, so what the room names but does not draw (a death strip before any
// zombie has died) holds no texture.
TEST(Engine, ARoomsOwnPicturesWaitForTheirFirstDrawing) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("room2");
    const Sprite* death = sprites().find("ghuldeathorc");
    ASSERT_NE(death, nullptr);
    EXPECT_FALSE(canvas().make_sprite_texture(*death)) << "the room names it, so it is asked for at entry";
    h.step(60);
    ASSERT_EQ(count_by_name("objorcdeath"), 0) << "an orc died, so the strip may have been drawn";
    EXPECT_FALSE(canvas().has_sprite_texture(death->name));
}

// Textures made ahead, in bands between frames, and the ground drawn ahead draw a room's first frames as
// those made at its entry do.
TEST(Engine, ARoomsFirstFramesAreTheSameWithItsTexturesMadeAhead) {
    double first_fill = 0;  // the pixels the first frame in room2 filled
    auto first_frames = [&](bool ahead) {
        make_rooms_ahead(ahead);
        std::vector<std::vector<uint32_t>> shots;
        {
            Harness h;
            EXPECT_TRUE(h.ok()) << h.error();
            h.world().globals().set("chosenmap", Value(0));
            h.room("gamemenu");
            h.step(3);
            if (ahead) {
                canvas().finish_textures_ahead();
                const std::string& tiles = h.world().room_def("room2")->data->tilesets.at(0).image;
                EXPECT_FALSE(canvas().make_image_texture(tiles)) << "room2's tiles are made ahead";
            }
            h.step(6);  // room2's ground drawn ahead, a band a frame
            h.room("room2");
            for (int k = 0; k < 4; ++k) {
                h.step();
                if (k == 0) first_fill = canvas().filled_pixels();
                Pixels px;
                EXPECT_TRUE(canvas().read_pixels(px));
                shots.push_back(std::move(px.argb));
            }
        }
        make_rooms_ahead(true);
        return shots;
    };
    const auto made_at_entry = first_frames(false);
    const double fill_at_entry = first_fill;
    const auto made_ahead = first_frames(true);
    EXPECT_EQ(made_ahead, made_at_entry);
    EXPECT_LT(first_fill, fill_at_entry - double(interface_width) * interface_height / 2)
        << "the first frame drew the ground the camp had drawn ahead";
}

TEST(Engine, EveryPreloadNamesASpriteOrAnObjectType) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    // A preload may name a sprite, a built type or a type registered as still to come; a misspelt
    // name is none of these and fails with its owner named.
    for (const TypeInfo* t : types().all())
        for (const std::string& p : t->preloads)
            EXPECT_TRUE(sprites().find(p) || types().find(p) || is_type_to_come(p))
                << t->name << " preloads " << p;
}

std::string run_scenario(const std::string& script, int* status = nullptr) {
    TempDir d("cinder-engine");
    write(d.path / "script.txt", script);
    std::string cmd =
        std::string(CINDER_SCENARIO_TOOL) + " " + (d.path / "script.txt").string() + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    int rc = pclose(p.release());
    if (status) *status = WEXITSTATUS(rc);
    return out;
}

TEST(Scenario, PrintsOneLinePerPrintAndErrorsWithoutCrashing) {
    int status = 0;
    std::string out = run_scenario(
        "seed 3\n"
        "room loadroom\n"
        "print room\n"
        "print count objnosuchtype\n"
        "print global nosuchglobal\n"
        "frobnicate\n"
        "step 1\n"
        "print sounds\n",
        &status);
    std::istringstream lines(out);
    std::string l1, l2, l3, l4, l5;
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    std::getline(lines, l4);
    std::getline(lines, l5);
    EXPECT_EQ(l1.rfind("room = ", 0), 0u) << out;
    EXPECT_EQ(l2.rfind("error: line 4:", 0), 0u) << out;
    EXPECT_EQ(l3.rfind("error: line 5:", 0), 0u) << out;
    EXPECT_EQ(l4.rfind("error: line 6:", 0), 0u) << out;
    EXPECT_EQ(l5.rfind("sounds = ", 0), 0u) << out;
    // The errors do not stop the script, but they still show in the exit code.
    EXPECT_EQ(status, 2);
}

// Each verb's malformed line: the error names what the verb needs, and the run goes on to the next line.
TEST(Scenario, EachVerbSaysWhatItNeeds) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"seed x", "seed needs a whole number"},
        {"seed -1", "seed needs a whole number"},
        {"save", "save needs KEY VALUE"},
        {"room", "room needs a NAME"},
        {"room nosuchroom", "no room named nosuchroom"},
        {"step x", "step needs a count"},
        {"seed 2", "seed must come before the game starts"},
        {"key sideways 32", "key needs down|up CODE"},
        {"key down", "key needs down|up CODE"},
        {"pointer press 1", "pointer needs press|move|release X Y"},
        {"pointer wave 1 2", "pointer needs press|move|release X Y"},
        {"touch down 1 2", "touch needs down|move|up ID X Y"},
        {"touch wave 1 2 3", "touch needs down|move|up ID X Y"},
        {"set x", "set needs 'global NAME VALUE' or 'TYPE.VAR VALUE'"},
        {"set global nosuchglobal 1", "no global named nosuchglobal"},
        {"print x", "unknown print: x"},
        {"shot", "shot needs FILE.png"},
        {"frobnicate 1", "unknown command: frobnicate"},
    };
    std::string script, expected;
    int n = 0;
    for (const Case& c : cases) {
        script += std::string(c.line) + "\n";
        expected += "error: line " + std::to_string(++n) + ": " + c.error + "\n";
    }
    int status = 0;
    EXPECT_EQ(run_scenario(script + "print room\n", &status), expected + "room = logoroom\n");
    EXPECT_EQ(status, 2);
}

// A key pressed and released on one line between steps is a tap: the fire key fires one shot.
TEST(Scenario, AKeyPressedAndReleasedBetweenTwoStepsIsATap) {
    const std::string out = run_scenario(
        "set global dialog 550\n"
        "room room2\n"
        "step 5\n"
        "print objplayer.ammo\n"
        "key down 96\n"
        "key up 96\n"
        "step 30\n"
        "print objplayer.ammo\n");
    EXPECT_EQ(out, "objplayer.ammo = 10\nobjplayer.ammo = 9\n");
}

}  // namespace
