// The fortress editor's pieces: dragging one onto the zone stores its offsets and facing, a refused drop,
// pieces that touch, removal by a secondary press, a stored piece off the zone, and the wave game that
// builds exactly what the editor stored.
#include "defences/fortresspieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "defences/objbarikada.hpp"
#include "defences/objfortressplayer.hpp"
#include "defences/objtower.hpp"
#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "tests/platform/taps.hpp"

namespace cinder {
namespace {

// Slot buttons' centres (drawn at 1.5 from their top-left places).
constexpr double tower_button_y = 200, barricade_row1_y = 310, barricade_row2_y = 420;
constexpr double column_x[] = {80, 190, 300, 410};

// Opens the editor room in a harness of its own and remembers where the figure stands, the point
// the tests measure from. Level and tower kind go into the game state before the room opens, so
// the room starts with them.
struct Editor {
    Harness h{logic_only()};
    double fx = 0, fy = 0;  // the figure's place

    explicit Editor(double level = 50, double tower = 0) {
        gs().level = level;
        gs().tower = tower;
        h.room("fortressmenu");
        const objfortressplayer* f = first<objfortressplayer>();
        fx = f->x;
        fy = f->y;
        h.step();
    }
    void tap(double x, double y) { tap_held(h, x, y); }
    // Presses a slot's button, carries the new piece to (x, y) and lets go there.
    void drag(double bx, double by, double x, double y) {
        // The tap makes the piece, and the step after the move brings it to the pointer before the
        // dropping press. Press and release are queued together ahead of the steps.
        tap(bx, by);
        h.pointer_move(x, y);
        h.step();
        h.pointer_press(x, y);
        h.pointer_release(x, y);
        h.step(2);  // the press acts in the first step, the release in the second
    }
};

// The record holds the figure's place minus the piece's: a piece 170 px to the left is stored as
// +170. The code is not the sprite's angle; 0, 1, 2 and 3 stand for 180, 90, 0 and 270.
TEST(FortressPieces, ABarricadeDroppedOnTheZoneStoresItsOffsetsAndTheFacingAwayFromTheFigure) {
    struct Case {
        double dx, dy;  // from the figure
        double code;
        const char* sprite;
    };
    const Case cases[] = {{-170, 0, 0, "sprbarikada180"},
                          {0, -170, 1, "sprbarikada90"},
                          {170, 0, 2, "sprbarikada0"},
                          {0, 170, 3, "sprbarikada270"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Editor e;
        // Empties the sound log, so the count below covers the drag alone.
        e.h.sounds();
        e.drag(column_x[0], barricade_row1_y, e.fx + c.dx, e.fy + c.dy);
        GameState& g = gs();
        EXPECT_EQ(g.barricade1used, 1);
        EXPECT_EQ(g.barricade1x, -c.dx);
        EXPECT_EQ(g.barricade1y, -c.dy);
        EXPECT_EQ(g.barricade1smer, c.code);
        EXPECT_EQ(times_played(e.h.sounds(), "so_buildsound"), 1);
        const objbarricade1option* p = first<objbarricade1option>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->released, 1);
        e.h.step();
        EXPECT_EQ(p->sprite_name(), c.sprite);
    }
}

// The angle runs from the piece to the figure, 0 being to the right and 90 up. The sectors are
// uneven: from 50 to below 130 gives 3, from there to below 230 gives 2, 230 to 310 with both ends
// gives 1, and the rest, across 0, gives 0.
TEST(FortressPieces, TheFacingCodeFollowsTheSectorLines) {
    const std::vector<std::pair<double, int>> cases = {{0, 0},     {49.9, 0},  {50, 3},  {129.9, 3},
                                                       {130, 2},   {229.9, 2}, {230, 1}, {310, 1},
                                                       {310.1, 0}, {359.9, 0}};
    for (auto [d, code] : cases) EXPECT_EQ(FortressPiece::facing_code(d), code) << d;
}

// The slot's facing is live while the piece is carried; `used` alone tells whether it has been
// placed.
TEST(FortressPieces, AFollowingBarricadeRewritesTheFacingBeforeItIsPlaced) {
    Editor e;
    e.tap(column_x[0], barricade_row1_y);
    e.h.pointer_move(e.fx, e.fy + 170);
    e.h.step(2);  // the code is read before the jump to the pointer, so it trails by a step
    EXPECT_EQ(gs().barricade1smer, 3);
    EXPECT_EQ(gs().barricade1used, 0);
    e.h.pointer_move(e.fx + 170, e.fy);
    e.h.step(2);
    EXPECT_EQ(gs().barricade1smer, 2);
}

TEST(FortressPieces, ADropOffTheZoneOrOnTheFigureIsRefusedAndThePieceFollowsOn) {
    for (bool on_figure : {false, true}) {
        SCOPED_TRACE(on_figure);
        Editor e;
        e.h.sounds();
        // The first point is past the zone's edge; the second, 20 px above the figure's place,
        // overlaps the figure.
        const double x = on_figure ? e.fx : 1270, y = on_figure ? e.fy - 20 : 700;
        e.drag(column_x[0], tower_button_y, x, y);
        EXPECT_EQ(gs().tower1used, 0);
        EXPECT_EQ(times_played(e.h.sounds(), "so_buildsound"), 0);
        const objtower1option* p = first<objtower1option>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->released, 0);
        e.h.pointer_move(e.fx - 150, e.fy);
        e.h.step();
        EXPECT_EQ(p->x, e.fx - 150);
    }
}

// Contact destroys both pieces but leaves the slots alone: the first stays stored and the second,
// never dropped, stays unused. One crash sound covers the pair.
TEST(FortressPieces, TwoTouchingPiecesBothGoAndTheRecordStaysAsItWas) {
    Editor e;
    e.drag(column_x[0], barricade_row1_y, e.fx - 170, e.fy);
    ASSERT_EQ(gs().barricade1used, 1);
    e.h.sounds();
    e.tap(column_x[1], barricade_row1_y);
    e.h.pointer_move(e.fx - 170, e.fy);
    e.h.step();
    EXPECT_EQ(count<objbarricade1option>(), 0);
    EXPECT_EQ(count<objbarricade2option>(), 0);
    EXPECT_EQ(times_played(e.h.sounds(), "so_cratedeath"), 1);
    const GameState& g = gs();
    EXPECT_EQ(g.barricade1used, 1);
    EXPECT_EQ(g.barricade1x, 170);
    EXPECT_EQ(g.barricade2used, 0);
    e.h.step();
    EXPECT_EQ(first_by_name("objfortressbarricade1")->image_index, 0);
    // Its button brings the stored piece back at its place.
    e.h.pointer_move(600, 700);
    // The record still says 170, so the piece is rebuilt at the figure's x minus 170, already
    // released.
    e.tap(column_x[0], barricade_row1_y);
    const objbarricade1option* back = first<objbarricade1option>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, e.fx - 170);
    EXPECT_EQ(back->released, 1);
}

// Removal clears `used` and leaves the rest behind: dropped 170 px below the figure, the piece
// keeps y -170 and code 3.
TEST(FortressPieces, ASecondaryPressOnThePieceOrItsButtonEmptiesTheSlotAndKeepsTheOffsets) {
    for (bool on_button : {false, true}) {
        SCOPED_TRACE(on_button);
        Editor e;
        e.drag(column_x[0], barricade_row1_y, e.fx, e.fy + 170);
        e.h.sounds();
        if (on_button)
            e.h.pointer_secondary(column_x[0], barricade_row1_y);
        else
            e.h.pointer_secondary(e.fx, e.fy + 170);
        e.h.step();
        const GameState& g = gs();
        EXPECT_EQ(g.barricade1used, 0);
        EXPECT_EQ(g.barricade1y, -170);
        EXPECT_EQ(g.barricade1smer, 3);
        EXPECT_EQ(count<objbarricade1option>(), 0);
        // The crash sound goes with a press on the piece; a press on the button doesn't play it.
        EXPECT_EQ(times_played(e.h.sounds(), "so_cratedeath"), on_button ? 0 : 1);
    }
}

// Uses a bare harness, because the slots must be filled before the room opens. Offsets are figure
// minus piece, so tower 2 would stand 900 px to the left of the figure, off the zone, and
// barricade 3 just 100 px. Unlike a removal by hand, this clears the offsets too.
TEST(FortressPieces, AStoredPieceOffTheZoneIsDroppedOnEntryWithItsOffsetsCleared) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    g.level = 50;
    g.tower2used = 1, g.tower2x = 900, g.tower2y = 0;
    g.barricade3used = 1, g.barricade3x = 100, g.barricade3y = 0, g.barricade3smer = 2;
    h.room("fortressmenu");
    h.step();
    EXPECT_EQ(g.tower2used, 0);
    EXPECT_EQ(g.tower2x, 0);
    EXPECT_EQ(count<objtower2option>(), 0);
    EXPECT_EQ(g.barricade3used, 1);
    EXPECT_EQ(g.barricade3smer, 0);  // rewritten from its place, west of the figure
    EXPECT_EQ(count<objbarricade3option>(), 1);
}

TEST(FortressPieces, ATowerPieceLooksLikeTheChosenKind) {
    // Kinds 0 and 1 share a sprite; kind 2 has its own.
    for (auto [kind, sprite] : {std::pair{0.0, "sprtower1"}, {1.0, "sprtower1"}, {2.0, "sprtower2"}}) {
        Editor e(50, kind);
        e.tap(column_x[0], tower_button_y);
        ASSERT_NE(first<objtower1option>(), nullptr);
        EXPECT_EQ(first<objtower1option>()->sprite_name(), sprite) << kind;
        EXPECT_DOUBLE_EQ(first<objtower1option>()->image_xscale, 1.2);
    }
}

// Places eight barricades and four towers in the editor, saves, loads into a fresh game, and opens a wave
// game: each thing stands to the player as its piece stood to the figure.
TEST(FortressPieces, ALayoutBuiltInTheEditorIsRebuiltExactlyAroundThePlayer) {
    struct Spot {
        double dx, dy, code;
    };
    // The fractions .5, .25 and .75 are exact in binary, so places can be compared with plain
    // equality. The diagonal spots try the sectors: from (-120, -120) the figure lies at 315
    // degrees, past 310, hence code 0; from (150, 150) it lies at 135, past 130, hence 2.
    const Spot barricades[] = {{-170.5, 0, 0},  {0, -170.25, 1}, {170, 10, 2},   {0, 170, 3},
                               {-120, -120, 0}, {100, -150, 1},  {-180, 150, 0}, {150, 150, 2}};
    const Spot towers[] = {{-70, -40, 0}, {70.75, -40, 0}, {-70, 110, 0}, {70, 110, 0}};
    // Carries the save file's contents out of the block, so that the second harness can write them
    // into its own save folder.
    std::string saved;
    {
        Editor e(50, 2);
        // Barricades 1 to 4 use the first row of buttons and 5 to 8 the second: n = 4 is column 0
        // of row 2.
        for (int n = 0; n < 8; ++n)
            e.drag(column_x[n % 4], n < 4 ? barricade_row1_y : barricade_row2_y, e.fx + barricades[n].dx,
                   e.fy + barricades[n].dy);
        for (int n = 0; n < 4; ++n)
            e.drag(column_x[n], tower_button_y, e.fx + towers[n].dx, e.fy + towers[n].dy);
        for (int n = 1; n <= 8; ++n) ASSERT_EQ(gs().barricade_slot(n).used, 1) << n;
        for (int n = 1; n <= 4; ++n) ASSERT_EQ(gs().tower_slot(n).used, 1) << n;
        const std::filesystem::path save = e.h.save_dir() / "layout.sav";
        ASSERT_TRUE(save_profile(gs(), save));
        std::ifstream in(save);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    const std::filesystem::path save = h.save_dir() / "layout.sav";
    std::ofstream(save) << saved;
    GameState& g = gs();
    ASSERT_TRUE(load_profile(g, save));
    ASSERT_EQ(g.barricade1x, 170.5);  // the offsets come back exactly
    g.dialog = 550;
    h.add_room("layoutfield", {{"objplayer", 1000, 900, {}}}, 2000, 1800);
    h.room("layoutfield");
    // Indexed by facing code, so the order matters: code 0 is the barricade of 180.
    const std::vector<std::string> by_code = {"objbarikada180", "objbarikada90", "objbarikada0",
                                              "objbarikada270"};
    std::vector<std::pair<double, double>> built;
    for (const Instance* i : world().instances())
        if (i->alive() && std::find(by_code.begin(), by_code.end(), i->type_name()) != by_code.end())
            built.emplace_back(i->x, i->y);
    ASSERT_EQ(built.size(), 8u);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        // Relies on instances() giving the barricades in slot order, as the towers below rely on
        // `each`.
        EXPECT_EQ(built[n].first, 1000 + barricades[n].dx);
        EXPECT_EQ(built[n].second, 900 + barricades[n].dy);
        EXPECT_EQ(g.barricade_slot(n + 1).smer, barricades[n].code);
        // At least one, since several spots share a code: three of them have 0.
        EXPECT_GE(count_by_name(by_code[static_cast<int>(barricades[n].code)]), 1);
    }
    std::vector<std::pair<double, double>> tower_places;
    each<objtower>([&](objtower& t) { tower_places.emplace_back(t.x, t.y); });
    ASSERT_EQ(tower_places.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(tower_places[n].first, 1000 + towers[n].dx);
        EXPECT_EQ(tower_places[n].second, 900 + towers[n].dy);
    }
}

TEST(FortressPieces, TheLayoutsOffsetsComeBackFromTheSaveFileExactly) {
    // Values a short decimal form would spoil: 0.1 + 0.2 isn't exactly 0.3, and -4e-9 would vanish
    // at six decimals. A double can need 17 significant digits to come back the same.
    const double offsets[] = {0.1 + 0.2, -1.0 / 3, 1234.5678901234567, -4e-9};
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    for (int n = 1; n <= 4; ++n) {
        // No slot is marked used here, so the offsets have to be saved whatever `used` says.
        g.tower_slot(n).x = offsets[n - 1];
        g.barricade_slot(n + 4).y = -offsets[n - 1];
    }
    const std::filesystem::path save = h.save_dir() / "reals.sav";
    ASSERT_TRUE(save_profile(g, save));
    // Wiped, so that a load that restores nothing can't pass.
    for (int n = 1; n <= 4; ++n) g.tower_slot(n).x = g.barricade_slot(n + 4).y = 0;
    ASSERT_TRUE(load_profile(g, save));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(g.tower_slot(n).x, offsets[n - 1]) << n;
        EXPECT_EQ(g.barricade_slot(n + 4).y, -offsets[n - 1]) << n;
    }
}

}  // namespace
}  // namespace cinder
