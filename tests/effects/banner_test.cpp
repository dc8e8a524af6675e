// The notification banners: their lives and the steps their words show, the level-up banner's unlock lines,
// the cooldowns banner giving way, the side banners' lines and their keeping apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/objnotificationbanners.hpp"
#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"

namespace cinder {
namespace {

// Steps the banner until it is gone: its life in steps, and the first and last step its words showed.
struct Life {
    // Zeros stand for "not seen": steps stays 0 for a banner that outlives the 400 steps,
    // words_first for one whose words never show.
    int steps = 0, words_first = 0, words_last = 0;
};
template <class T>
Life live(Harness& h) {
    // The life is read from the count of T, so the room must hold no other banner of that type.
    // The caller opens a blank room first.
    T* b = instance_create<T>(0, 0);
    Life life;
    for (int n = 1; n <= 400 && count<T>() > 0; ++n) {
        h.step(1);
        // The count is checked before b is touched, because the banner may be freed in the step
        // that ends it. That step's number is the life.
        if (count<T>() == 0) {
            life.steps = n;
            break;
        }
        // words_last is overwritten at each step with words, so it ends on the last one; a gap in
        // between would not be noticed.
        if (b->words_shown()) {
            if (life.words_first == 0) life.words_first = n;
            life.words_last = n;
        }
    }
    return life;
}

}  // namespace

TEST(Banners, LivesAndWordSteps) {
    struct Case {
        const char* kind;
        Life (*run)(Harness&);
        int steps, words_first, words_last;
    };
    // Each row takes its own instantiation of live as a plain function pointer, so one loop can
    // run four banner types. The words of the tower banner show as long as the level-up's, steps
    // 18 to 75, but it is gone at 94 instead of 111.
    const std::vector<Case> cases = {
        {"level-up", live<objnewlevelbg>, 111, 18, 75},
        {"cooldowns", live<objcdsrestored>, 111, 18, 75},
        {"pet", live<objpetlevelup>, 141, 18, 105},
        {"tower", live<objtowerlevelup>, 94, 18, 75},
    };
    for (const Case& c : cases) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room();
        const Life life = c.run(h);
        EXPECT_EQ(life.steps, c.steps) << c.kind;
        EXPECT_EQ(life.words_first, c.words_first) << c.kind;
        EXPECT_EQ(life.words_last, c.words_last) << c.kind;
    }
}

TEST(Banners, UnlockLineOfEachLevel) {
    const std::string fortress = "New fortress improvements unlocked!", weapon = "New weapon unlocked!";
    const std::string dungeon = "New dungeon unlocked!", pet = "New pet unlocked!";
    // Levels without an unlock are listed too, so a line that slips to a neighbouring level fails
    // twice. Levels 7 and 18 are those at which the tower menu grants its two kinds; the texts and
    // the grants have to change together.
    const std::vector<std::pair<double, std::string>> cases = {
        {1, ""},
        {2, fortress},
        {3, "cloth armor unlocked!"},
        {4, fortress},
        {5, weapon},
        {6, fortress},
        {7, "Scout tower unlocked!"},
        {8, dungeon},
        {9, fortress},
        {10, pet},
        {11, ""},
        {12, "leather armor unlocked!"},
        {13, ""},
        {14, fortress},
        {15, fortress},
        {16, weapon},
        {17, ""},
        {18, "Guard tower unlocked!"},
        {19, ""},
        {20, pet},
        {21, fortress},
        {22, ""},
        {23, fortress},
        {24, weapon},
        {25, ""},
        {26, ""},
        {27, dungeon},
        {28, ""},
        {29, ""},
        {30, "mail armor unlocked!"},
        {31, ""},
        {32, fortress},
        {33, ""},
        {34, ""},
        {35, weapon},
        {36, ""},
        {39, ""},
        {40, "plate armor unlocked!"},
        {41, ""},
        {42, fortress},
        {43, ""},
        {44, dungeon},
        {45, ""},
        {46, fortress},
        {47, ""},
        {49, ""},
        {50, dungeon},
        {51, ""},
    };
    // The line depends on the level alone, so no harness is needed.
    for (const auto& [level, line] : cases) EXPECT_EQ(unlock_line(level), line) << "level " << level;
}

TEST(Banners, LevelUpSoundsAndTheCooldownsBannerGivesWay) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    h.sounds();
    instance_create<objcdsrestored>(0, 0);
    h.step(5);
    EXPECT_EQ(count<objcdsrestored>(), 1);
    instance_create<objnewlevelbg>(-500, -500);
    // The whole list is compared, so the order counts as well: the cooldowns sound first, then the
    // two of the level-up banner, all played at creation.
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"so_cdsrestored", "so_levelupreal", "so_levelup"}));
    h.step(1);
    EXPECT_EQ(count<objcdsrestored>(), 0);  // gone on the first step after
    instance_create<objcdsrestored>(0, 0);
    EXPECT_EQ(count<objcdsrestored>(), 0);  // made while a level-up shows: gone at once
    // The level-up banner keeps to the view's (640, 250).
    EXPECT_EQ(first<objnewlevelbg>()->x, 640);
    EXPECT_EQ(first<objnewlevelbg>()->y, 250);
}

TEST(Banners, SideBannerLines) {
    struct Case {
        double chosen, petted;
    };
    // With nothing chosen the banner must take 3, not 0.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{0, 3}}) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.blank_room();
        // Both choices get the same value before the banners are made, as petted is settled at
        // creation: the pet banner goes by the pet, the tower banner by the tower.
        gs().pet = c.chosen;
        gs().tower = c.chosen;
        EXPECT_EQ(instance_create<objpetlevelup>(900, 400)->petted, c.petted);
        EXPECT_EQ(instance_create<objtowerlevelup>(900, 400)->petted, c.petted);
    }
}

TEST(Banners, TwoPetBannersKeepApartWhileRising) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    objpetlevelup* older = instance_create<objpetlevelup>(655, 400);
    // Ten steps alone show the plain rise of 1 px a step, 400 to 390, and the move across to x
    // 870, before a second banner disturbs it.
    h.step(10);
    EXPECT_EQ(older->y, 390);
    EXPECT_EQ(older->x, 870);
    objpetlevelup* newer = instance_create<objpetlevelup>(655, 400);
    // The older goes from 390 to 390 - 1 - 6 = 383 and the newer from 400 to 400 - 1 + 6 = 405.
    h.step(1);
    // Both rise 1 px; they overlap, so the older (higher) moves up 6 and the newer down 6.
    EXPECT_EQ(older->y, 383);
    EXPECT_EQ(newer->y, 405);
    h.step(20);
    EXPECT_FALSE(shapes_overlap(older->shape(), newer->shape()));
    // Each step of overlap widens the gap by 12 px. Once the shapes are clear of each other it
    // must stay fixed, and comparing the gap instead of the places leaves the rise out of it.
    const double gap = newer->y - older->y;
    h.step(5);
    EXPECT_EQ(newer->y - older->y, gap);  // apart: only the common rise
}

}  // namespace cinder
