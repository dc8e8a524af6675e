// The camp menu driven headless: pets unlocked by level, the figures and their offsets and scales, the map
// rows, the level bar, the round statistics, the map buttons and the shop hot-spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/gamestate.hpp"
#include "frontend/objinmenupet.hpp"
#include "frontend/objinmenuplayer.hpp"
#include "frontend/savegame.hpp"
#include "platform/canvas.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// Where gamemenu places the avatar and the tower figure.
constexpr Vec2 avatar_home{600, 440};
constexpr Vec2 tower_home{800, 450};

// The map rows, top to bottom: top edge and map index.
struct Row {
    double top;
    int map;
};
// The rows abut, each top being the one above plus row_height (244 + 50 = 294), and the map
// indices do not follow the screen order: the top row is map 4 and the rest are maps 0 to 3. Tests
// that need a row's map must read it from here and not use the row's position.
constexpr Row rows[] = {{244, 4}, {294, 0}, {344, 1}, {394, 2}, {444, 3}};
constexpr double row_left = 975, row_width = 295, row_height = 50;

// The level bar.
constexpr int bar_x = 1048, bar_y = 582, bar_w = 148, bar_h = 15;

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The plain mean of the three colour channels, 0 to 255, with the top byte left out; 0xC86432
// gives (200 + 100 + 50) / 3, about 116.7.
double luminance(const Pixels& p, int x, int y) {
    const uint32_t c = p.at(x, y);
    return (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 3.0;
}

// The ember orange of the experience fill.
bool is_fill(uint32_t c) {
    // The upper limits on green and blue matter as much as the red minimum: they keep white and
    // pale pixels, which also have a high red, from counting as fill.
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return r > 180 && g > 80 && g < 170 && b < 90;
}

// The badges' brass ring, just above each badge's centre.
constexpr int badge_left_x = 1014, badge_middle_x = 1122, badge_ring_y = 565;
// Red must exceed blue by more than 30, so a neutral grey fails at any brightness.
bool is_brass(uint32_t c) {
    const int r = (c >> 16) & 255, b = c & 255;
    return r > 110 && r > b + 30;
}

// Columns of the level panel's title that hold white text.
int title_width(const Pixels& p) {
    int columns = 0;
    for (int x = 975; x < 1270; ++x)
        for (int y = 518; y < 546; ++y)
            if (luminance(p, x, y) > 200) {
                // A column counts once however many of its pixels are bright, hence the break.
                // Gaps between letters add nothing, so the result is the number of inked columns
                // and not the distance from first to last letter.
                ++columns;
                break;
            }
    return columns;
}

// The camp's drawing, read back after a few steps.
Pixels camp_pixels(Harness& h) {
    h.step(2);
    Pixels p;
    EXPECT_TRUE(canvas().read_pixels(p));
    return p;
}

}  // namespace

TEST(CampMenu, PetsUnlockByLevelAndTheSaveKeepsThem) {
    struct Case {
        double level, pet1have, pet2have;
    };
    // The levels sit on both sides of each threshold: 9 and 10 around the first pet, 19 and 20
    // around the second. Level 20 must leave both pets owned.
    for (const Case c : {Case{9, 0, 0}, Case{10, 1, 0}, Case{19, 1, 0}, Case{20, 1, 1}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        // The level has to be in place before the room is entered, because the unlocks are checked
        // straight after entry with no step in between.
        gs().level = c.level;
        h.room("gamemenu");
        EXPECT_EQ(gs().pet1have, c.pet1have) << "level " << c.level;
        EXPECT_EQ(gs().pet2have, c.pet2have) << "level " << c.level;
        // The screen saves after the avatar's unlocks, so the file has them at once.
        GameState saved;
        // Loading into a separate GameState makes the next checks read what the file holds, not
        // the live globals that were just compared.
        ASSERT_TRUE(load_profile(saved, h.save_dir() / "Save.sav"));
        EXPECT_EQ(saved.pet1have, c.pet1have);
        EXPECT_EQ(saved.pet2have, c.pet2have);
    }
}

TEST(CampMenu, ThePetFigureStandsLeftOfTheAvatarWhichMovesAside) {
    struct Case {
        double pet;
        Vec2 avatar;
    };
    // Either pet moves the avatar from (600, 440) to (660, 510), and the expected depth follows
    // the moved y, so it becomes -510.
    for (const Case c : {Case{0, avatar_home}, Case{1, {avatar_home.x + 60, avatar_home.y + 70}},
                         Case{2, {avatar_home.x + 60, avatar_home.y + 70}}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().pet = c.pet;
        h.room("gamemenu");
        const objinmenuplayer* avatar = first<objinmenuplayer>();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->x, c.avatar.x) << "pet " << c.pet;
        EXPECT_EQ(avatar->y, c.avatar.y);
        EXPECT_EQ(avatar->depth, -c.avatar.y);
        EXPECT_EQ(avatar->image_xscale, 1.4);
        EXPECT_EQ(count<objinmenupet>(), c.pet > 0 ? 1 : 0);
        // Without a pet this body is skipped; the count above is what proves the figure present or
        // absent. The pet's place is measured from the avatar's home and not from where the avatar
        // moved to: (470, 402), which is 190 left of the moved avatar.
        if (const objinmenupet* pet = first<objinmenupet>()) {
            EXPECT_EQ(pet->x, avatar_home.x - 130);
            EXPECT_EQ(pet->y, avatar_home.y - 38);
            EXPECT_EQ(pet->depth, -pet->y);
        }
    }
}

TEST(CampMenu, PetScaleShrinksOnceOnTheCampAndFollowsTheLevelElsewhere) {
    struct Case {
        double pet, level;
        bool avatar;
        const char* sprite;
        double scale;
    };
    // The expected sizes fit 0.9 plus 0.008 per level, less 0.21 beside the avatar. Level 1 gives
    // 0.908 alone and 0.698 on the camp; level 50 gives 1.3 and 1.09.
    for (const Case c : {Case{1, 1, true, "inmenumedved", 0.698}, Case{2, 50, true, "inmenuvlk", 1.09},
                         Case{1, 1, false, "inmenumedved", 0.908}, Case{2, 50, false, "inmenuvlk", 1.3}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().pet = c.pet;
        gs().pet1level = gs().pet2level = c.level;
        h.room("gamemenu");
        // The avatar goes before the first step, so the pet's steps never see one and its size
        // takes the course used outside the camp.
        if (!c.avatar) destroy_all<objinmenuplayer>();
        // Two steps are run so that a reduction applied on every step would show: a second 0.21
        // would take 0.698 down to 0.488.
        h.step(2);
        const objinmenupet* pet = first<objinmenupet>();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->sprite_name(), c.sprite);
        EXPECT_NEAR(pet->image_xscale, c.scale, 1e-9) << "pet " << c.pet << " avatar " << c.avatar;
        EXPECT_NEAR(pet->image_yscale, c.scale, 1e-9);
        // Beside the avatar the size is taken once; elsewhere the figure follows the level every step.
        gs().pet1level = gs().pet2level = c.level + 25;
        h.step(1);
        if (c.avatar)
            EXPECT_NEAR(pet->image_xscale, c.scale, 1e-9);
        else
            EXPECT_NEAR(pet->image_xscale, c.scale + 25 * 4.0 / 500, 1e-9);
    }
}

TEST(CampMenu, TowerFigureTakesItsKindAndLevel) {
    struct Case {
        double tower, level;
        const char* sprite;
        double scale;
    };
    // Tower 0 expects the same sprite as kind 1. Both level globals get the same number, so these
    // cases fix the size for a level but do not tell which of the two globals was read.
    for (const Case c :
         {Case{0, 1, "sprtower1", 2.3}, Case{1, 23, "sprtower1", 2.35}, Case{2, 46, "sprtower2", 2.45}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().tower = c.tower;
        gs().tower1level = gs().tower2level = c.level;
        h.room("gamemenu");
        h.step(1);
        const Instance* t = first_by_name("objinmenutower");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, tower_home.x + 40);
        EXPECT_EQ(t->y, tower_home.y - 25);
        EXPECT_NEAR(t->image_xscale, c.scale, 1e-9) << "tower " << c.tower;
        EXPECT_EQ(t->sprite_name(), c.sprite);
    }
}

TEST(CampMenu, EnteringTheCampZeroesTheRoundAndStartsTheMusic) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    // Each statistic starts at a nonzero value, so a zero after entry can only come from the camp
    // writing it. The checks run before any step, which ties the reset to entering the room.
    g.lasttotalkills = 40, g.lastgoldacquired = 120, g.lastpauses = 2, g.lastsprints = 3,
    g.lastlandminekills = 4;
    g.lastbarricades = 5, g.lastbarricadesdestroyed = 6, g.lastwavessurvived = 7, g.lasth = 1, g.lastm = 2;
    g.lasts = 3, g.heawen = 1, g.typstromu = 2;
    h.room("gamemenu");
    for (double v : {g.lasttotalkills, g.lastgoldacquired, g.lastpauses, g.lastsprints, g.lastlandminekills,
                     g.lastbarricades, g.lastbarricadesdestroyed, g.lastwavessurvived, g.lasth, g.lastm,
                     g.lasts, g.heawen, g.typstromu})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::filesystem::exists(h.save_dir() / "Save.sav"));
    h.step(1);
    EXPECT_TRUE(contains(h.sounds(), "so_human1"));

    Harness quiet;
    ASSERT_TRUE(quiet.ok()) << quiet.error();
    // The switch is turned off before the room is entered, since entry is what leads to the music.
    // Three steps, against one above, leave room for a late start to be noticed.
    gs().sounds = 0;
    quiet.room("gamemenu");
    quiet.step(3);
    EXPECT_FALSE(contains(quiet.sounds(), "so_human1"));
}

TEST(CampMenu, PassingOverARowChoosesItsMap) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("gamemenu");
    h.step(1);
    h.sounds();
    for (const Row& r : rows) {
        // Only a move is sent, to the row's middle; for the top row that is (1122.5, 269).
        // Neighbouring rows have different maps, so from the second row on a choice left over from
        // the previous pass would fail.
        h.pointer_move(row_left + row_width / 2, r.top + row_height / 2);
        h.step(1);
        EXPECT_EQ(gs().chosenmap, r.map) << "row at " << r.top;
        EXPECT_TRUE(contains(h.sounds(), "so_buttonhit1"));
    }
    // A press and a release on a row choose it too, and the room stays the camp.
    gs().chosenmap = 0;
    h.pointer_press(row_left + 10, rows[4].top + 5);
    h.step(1);
    EXPECT_EQ(gs().chosenmap, 3);
    // Clearing the choice again makes the release prove itself; otherwise the 3 left by the press
    // would satisfy the check.
    gs().chosenmap = 0;
    h.pointer_release(row_left + 10, rows[4].top + 5);
    h.step(1);
    EXPECT_EQ(gs().chosenmap, 3);
    EXPECT_EQ(room_name(), "gamemenu");
}

TEST(CampMenu, UnchosenOddRowsAreDarkAndTheChosenRowIsLit) {
    enum Shade { dark, plain, lit };
    for (int chosen = 0; chosen < 5; ++chosen) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().chosenmap = chosen;
        h.room("gamemenu");
        const Pixels p = camp_pixels(h);
        // Each row's right end (clear of icon and name) against a row that never darkens and is not chosen.
        auto at = [&](int k) { return luminance(p, 1255, static_cast<int>(rows[k].top + row_height / 2)); };
        // The reference must be an odd k that is not chosen. rows[1] is map 0, so when map 0 is
        // chosen and that row is lit, rows[3] (map 2) takes its place.
        const double reference = chosen == 0 ? at(3) : at(1);
        for (int k = 0; k < 5; ++k) {
            const double l = at(k);
            // The limits are relative, so the test does not depend on the panel's exact colours:
            // with a reference of 60, below 45 is dark and above 78 is lit.
            const Shade seen = l < 0.75 * reference ? dark : l > 1.3 * reference ? lit : plain;
            // Being chosen outranks the dark banding: with map 4 chosen, row k = 0 must be lit
            // although its index is even. The odd rows of the test's name are counted from 1, so
            // they are the even k here.
            const Shade expected = rows[k].map == chosen ? lit : k % 2 == 0 ? dark : plain;
            EXPECT_EQ(seen, expected) << "chosenmap " << chosen << ", row " << k + 1;
        }
    }
}

TEST(CampMenu, ExperienceFillsTheLevelBarUntilLevelFifty) {
    struct Case {
        double level, expe, maxexpe;
        int fill;
    };
    // The fill is the bar's 148 columns times expe / maxexpe: 10 of 20 gives 74. At level 50 the
    // same 10 of 20 must draw nothing.
    for (const Case c :
         {Case{3, 10, 20, 74}, Case{3, 0, 20, 0}, Case{49, 20, 20, 148}, Case{50, 10, 20, 0}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().level = c.level;
        gs().expe = c.expe;
        gs().maxexpe = c.maxexpe;
        h.room("gamemenu");
        const Pixels p = camp_pixels(h);
        int fill = 0;
        // One pixel line through the bar's middle (y = 589) is enough, since the fill grows
        // sideways. The check below allows one column of difference at the edge.
        for (int x = bar_x; x < bar_x + bar_w; ++x) fill += is_fill(p.at(x, bar_y + bar_h / 2)) ? 1 : 0;
        EXPECT_NEAR(fill, c.fill, 1) << "level " << c.level << " expe " << c.expe;
        // Two badges and "level progress" below 50; one badge in the middle and the shorter "level" at 50.
        const bool top = c.level >= 50;
        EXPECT_EQ(is_brass(p.at(badge_left_x, badge_ring_y)), !top);
        EXPECT_EQ(is_brass(p.at(badge_middle_x, badge_ring_y)), top);
        EXPECT_EQ(title_width(p) < 100, top) << title_width(p);
    }
}

TEST(CampMenu, ShopHotSpotsLightWhileUsedAndOpenTheirShops) {
    struct Case {
        const char* type;
        Vec2 at;
        const char* room;
    };
    for (const Case c : {Case{"objinvisgunsmithbutton", {150, 140}, "weaponry"},
                         Case{"objinvisarmorbutton", {150, 230}, "armory"}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        h.room("gamemenu");
        h.step(1);
        h.sounds();
        // This pointer is read only while the camp is still the room. After the release, which
        // changes rooms, the test uses nothing but the case's own data.
        const Instance* spot = first_by_name(c.type);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->image_alpha, 0);
        h.pointer_move(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 1);
        EXPECT_TRUE(contains(h.sounds(), "so_buttonhit1"));
        // Leaving the spot first puts its alpha back to 0, so the 1 expected after the press is
        // caused by the press and not left from hovering.
        h.pointer_move(640, 360);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 0);
        h.pointer_press(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(spot->image_alpha, 1);
        h.pointer_release(c.at.x, c.at.y);
        h.step(1);
        EXPECT_EQ(room_name(), c.room) << c.type;
    }
}

TEST(CampMenu, TappingThePetOpensThePetMenu) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().pet = 1;
    h.room("gamemenu");
    h.step(2);
    const objinmenupet* pet = first<objinmenupet>();
    ASSERT_NE(pet, nullptr);
    // The box is taken after the steps, when the pet has its camp size, and is kept as a copy, so
    // press and release land on the same point.
    const Box b = pet->bbox();
    h.pointer_press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(1);
    h.pointer_release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(1);
    EXPECT_EQ(room_name(), "petmenu");
}
