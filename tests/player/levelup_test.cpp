// The player's end step: the level-up and its threshold, the banner, light and sparks it makes, the autosave
// cadence, the cartridge a pause gives an empty magazine, the wave record; and his sprint after-images.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/objleveluppart.hpp"
#include "effects/objminalight.hpp"
#include "effects/objnotificationbanners.hpp"
#include "game/gamestate.hpp"
#include "platform/canvas.hpp"
#include "platform/engine.hpp"
#include "platform/harness.hpp"
#include "platform/ini.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "player/objplayerdeath.hpp"

namespace cinder {
namespace {

// Enters the room without running a step, so a test's own step count starts at the player's
// creation; the autosave test depends on this.
objplayer& open_field(Harness& h) {
    h.add_room("levelfield", {{"objplayer", 640, 400, {}}});
    h.room("levelfield");
    return *first<objplayer>();
}

std::filesystem::path save_file() { return save_path("Save.sav"); }

}  // namespace

TEST(LevelUp, ThresholdMultipliesBelowLevelTwelveThenAddsFive) {
    struct Case {
        int level_ups;
        double level, maxexpe;
    };
    const std::vector<Case> cases = {
        {1, 2, 25},
        {2, 3, 31.25},
        {10, 11, 186.2645149230957},
        {11, 12, 232.83064365386963},
        {12, 13, 237.83064365386963},
        {49, 50, 422.83064365386963},
    };
    for (const Case& c : cases) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        open_field(h);
        for (int k = 0; k < c.level_ups; ++k) {
            // Exactly the threshold is enough to level up. Setting it again before each step gives
            // one level-up per step, whatever the threshold has grown to.
            gs().expe = gs().maxexpe;
            h.step(1);
        }
        EXPECT_EQ(gs().level, c.level) << c.level_ups << " level-ups";
        EXPECT_NEAR(gs().maxexpe, c.maxexpe, 1e-9) << c.level_ups << " level-ups";
    }
}

TEST(LevelUp, SurplusIsLostAndOneLevelComesPerStep) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    // With the threshold at 20, a carried surplus would leave 80 and pay for further levels; the
    // checks want level 2 and an experience of 0.
    gs().expe = 100;  // five thresholds' worth
    h.step(1);
    EXPECT_EQ(gs().level, 2);
    EXPECT_EQ(gs().expe, 0);
    EXPECT_EQ(gs().maxexpe, 25);
    // Just under the new threshold of 25, held for three steps so that a late level-up would show
    // too.
    gs().expe = 24.99;
    h.step(3);
    EXPECT_EQ(gs().level, 2);  // below the threshold: nothing
}

TEST(LevelUp, MakesTheBannerTwoLightsAndTwentyFiveSparksAroundHisFeet) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    h.step(1);
    // The result is dropped on purpose: sounds from entering the room must not count as those of
    // the level-up.
    h.sounds();
    gs().expe = 20;
    h.step(1);
    EXPECT_EQ(count<objnewlevelbg>(), 1);
    EXPECT_EQ(count<objminalight>(), 2);
    EXPECT_EQ(count<objleveluppart>(), 25);
    // The start positions are checked because sparks may have moved since they were made. They
    // fill a 60 by 30 px area centred on the player's position, with the upper edges excluded.
    each<objleveluppart>([&](objleveluppart& s) {
        EXPECT_GE(s.xstart, p.x - 30);
        EXPECT_LT(s.xstart, p.x + 30);
        EXPECT_GE(s.ystart, p.y - 15);
        EXPECT_LT(s.ystart, p.y + 15);
    });
    const std::vector<std::string> played = h.sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "so_levelupreal"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "so_levelup"), played.end());
}

TEST(Autosave, EveryFiveHundredAndFirstEndStepFromHisCreationPausedOrDying) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    objplayer& p = open_field(h);
    // A file left by an earlier run would make the existence checks meaningless.
    std::filesystem::remove(save_file());
    h.step(500);
    EXPECT_FALSE(std::filesystem::exists(save_file())) << "no save before the 501st end step";
    // Changed only after the 500th step, so reading 7 back shows that the save was written with
    // the values current in step 501.
    gs().level = 7;
    gs().heawen = 1;  // paused: the autosave runs all the same
    h.step(1);
    ASSERT_TRUE(std::filesystem::exists(save_file()));
    // The counter is back at 0 in the saving step itself, so the next save is again 501 end steps
    // away.
    EXPECT_EQ(p.ulozit, 0);
    const IniFile first_save = IniFile::load(save_file());
    EXPECT_EQ(first_save.read_real("Save1", "level", -1), 7);

    // During the death animation: the death counted is already in the next save.
    gs().heawen = 0;
    p.zivot = 0;
    // This step is the first of the new count. The 499 below bring it to 500 with no file yet, and
    // one more makes the 501st.
    h.step(1);
    ASSERT_EQ(count<objplayerdeath>(), 1);
    first<objplayerdeath>()->image_speed = 0;  // keep the death running past the next save
    std::filesystem::remove(save_file());
    h.step(499);
    EXPECT_FALSE(std::filesystem::exists(save_file()));
    h.step(1);
    ASSERT_TRUE(std::filesystem::exists(save_file()));
    const IniFile during = IniFile::load(save_file());
    // The default of -1 can't pass for a real value, so a missing key fails the check.
    EXPECT_EQ(during.read_real("Save1", "totaldeaths", -1), 1);
    EXPECT_EQ(during.read_real("Save1", "maxexpe", -1), gs().maxexpe);
}

TEST(PausedCartridge, AnEmptyMagazineGetsOneCartridgePerPause) {
    struct Case {
        double nammo, ammo_after, nammo_after;
    };
    // With an empty reserve the cartridge still comes and the reserve stays at 0 instead of going
    // negative; otherwise it is taken from the reserve, 24 to 23.
    for (const Case& c : {Case{0, 1, 0}, Case{24, 1, 23}}) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        h.step(1);
        gs().heawen = 1;
        p.chodim = 0;  // frozen in the attack that fired the last cartridge
        p.set_sprite(attack_sprite(270));
        p.ammo = 0;
        p.nammo = c.nammo;
        // Three paused steps, yet one cartridge: after the first step the magazine is no longer
        // empty.
        h.step(3);
        EXPECT_EQ(p.ammo, c.ammo_after) << "reserve " << c.nammo;
        EXPECT_EQ(p.nammo, c.nammo_after) << "reserve " << c.nammo;
    }
}

TEST(WaveRecord, KeepsTheHighestWave) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    open_field(h);
    gs().wavessurvived = 4;
    // A wave below the record of 4 must leave it alone; wave 6 below then raises it.
    gs().vlna = 3;
    h.step(1);
    EXPECT_EQ(gs().wavessurvived, 4);
    gs().vlna = 6;
    h.step(1);
    EXPECT_EQ(gs().wavessurvived, 6);
}

TEST(PlayerDrawing, SprintAfterImagesTrailAgainstTheFacing) {
    // Columns left of a player running east show the after-images only while he sprints.
    struct Case {
        double sprinting;
        bool trail;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        Harness h;
        ASSERT_TRUE(h.ok()) << h.error();
        objplayer& p = open_field(h);
        h.step(1);
        gs().heawen = 1;  // freeze the frame
        p.set_sprite("playerrun0b");
        p.image_index = 3;
        p.sprinting = c.sprinting;
        // Only drawing runs from here on, with no step between the pictures, so they differ just
        // by the fields set by hand.
        h.world().draw();
        Pixels with;
        canvas().read_pixels(with);
        p.visible = false;
        h.world().draw();
        Pixels without;
        canvas().read_pixels(without);
        // The after-images are offset by 2 to 6 px: some pixel changes beyond what the figure alone covers.
        int differing = 0;
        for (int yy = 300; yy < 420; ++yy)
            for (int xx = 540; xx < 740; ++xx) differing += with.at(xx, yy) != without.at(xx, yy);
        // Guards the comparison below: if the player were not drawn at all, the case without a
        // trail would pass for nothing.
        EXPECT_GT(differing, 0);
        p.visible = true;
        p.sprinting = 0;
        h.world().draw();
        Pixels plain;
        canvas().read_pixels(plain);
        // Whole pictures are compared. Without sprinting both draws must match pixel for pixel, so
        // any difference in the other case comes from the after-images.
        EXPECT_EQ(with.argb != plain.argb, c.trail) << "sprinting " << c.sprinting;
    }
}

}  // namespace cinder
