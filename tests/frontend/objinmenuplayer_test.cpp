// The camp's avatar: pets unlocked by level and saved at once, the pet figure beside it, and the round
// statistics zeroed and the music started on entering the camp.
#include "frontend/objinmenuplayer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/objinmenupet.hpp"
#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// Where gamemenu places the avatar.
constexpr Vec2 avatar_home{600, 440};

// Finds the sound at any position, so other sounds may play before or after it.
bool contains(const std::vector<std::string>& v, const std::string& s) { return times_played(v, s) > 0; }

}  // namespace

// Levels 9/10 and 19/20 straddle the two thresholds. Each case gets its own Harness, and at 19 the
// second pet must still be locked while the first is not.
TEST(CampMenu, PetsUnlockByLevelAndTheSaveKeepsThem) {
    struct Case {
        double level, pet1have, pet2have;
    };
    for (const Case c : {Case{9, 0, 0}, Case{10, 1, 0}, Case{19, 1, 0}, Case{20, 1, 1}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        gs().level = c.level;
        h.room("gamemenu");
        // No step has run since the room was opened, so both the unlock and the save have to
        // happen during entry. Moving either into a later step would fail here.
        EXPECT_EQ(gs().pet1have, c.pet1have) << "level " << c.level;
        EXPECT_EQ(gs().pet2have, c.pet2have) << "level " << c.level;
        // The screen saves after the avatar's unlocks, so the file has them at once.
        GameState saved;
        // Loads into a separate GameState, so the checks below compare the file's contents and not
        // the live values in gs().
        ASSERT_TRUE(load_profile(saved, h.save_dir() / "Save.sav"));
        EXPECT_EQ(saved.pet1have, c.pet1have);
        EXPECT_EQ(saved.pet2have, c.pet2have);
    }
}

// With a pet the avatar goes from (600, 440) to (660, 510), while the figure stands at (470, 402).
// The figure's offsets are measured from the avatar's original place, so they must not be taken
// from its x and y after the move.
TEST(CampMenu, ThePetFigureStandsLeftOfTheAvatarWhichMovesAside) {
    struct Case {
        double pet;
        Vec2 avatar;
    };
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
        // Depth has to be taken after the move: -510 with a pet and -440 without one.
        EXPECT_EQ(avatar->depth, -c.avatar.y);
        EXPECT_EQ(avatar->image_xscale, 1.4);
        EXPECT_EQ(count<objinmenupet>(), c.pet > 0 ? 1 : 0);
        // Pet 0 has no figure, so the block is skipped. A figure missing for pet 1 or 2 is already
        // reported by the count above.
        if (const objinmenupet* pet = first<objinmenupet>()) {
            EXPECT_EQ(pet->x, avatar_home.x - 130);
            EXPECT_EQ(pet->y, avatar_home.y - 38);
            EXPECT_EQ(pet->depth, -pet->y);
        }
    }
}

TEST(CampMenu, EnteringTheCampZeroesTheRoundAndStartsTheMusic) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    GameState& g = gs();
    // Each field gets a nonzero value first, so a zero found later must have been written on
    // entry.
    g.lasttotalkills = 40, g.lastgoldacquired = 120, g.lastpauses = 2, g.lastsprints = 3,
    g.lastlandminekills = 4;
    g.lastbarricades = 5, g.lastbarricadesdestroyed = 6, g.lastwavessurvived = 7, g.lasth = 1, g.lastm = 2;
    g.lasts = 3, g.heawen = 1, g.typstromu = 2;
    h.room("gamemenu");
    // The list copies the values, so it has to be built after the room is opened. Built earlier,
    // it would hold the old numbers.
    for (double v : {g.lasttotalkills, g.lastgoldacquired, g.lastpauses, g.lastsprints, g.lastlandminekills,
                     g.lastbarricades, g.lastbarricadesdestroyed, g.lastwavessurvived, g.lasth, g.lastm,
                     g.lasts, g.heawen, g.typstromu})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::filesystem::exists(h.save_dir() / "Save.sav"));
    h.step(1);
    EXPECT_TRUE(contains(h.sounds(), "so_human1"));

    Harness quiet;
    ASSERT_TRUE(quiet.ok()) << quiet.error();
    // Set before the room is opened, so the switch is already off when the music would start.
    // Three steps, against one above, also catch a start that comes late.
    gs().sounds = 0;
    quiet.room("gamemenu");
    quiet.step(3);
    EXPECT_FALSE(contains(quiet.sounds(), "so_human1"));
}
