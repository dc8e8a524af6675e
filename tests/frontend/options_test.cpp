// The options screen: each setting steps to its next value and wraps, the sound switch and the music, values
// from a damaged save, and the press sound.
#include "frontend/options.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/harness.hpp"

namespace cinder {
namespace {

using Sounds = std::vector<std::string>;

struct Setting {
    const char* button;
    double GameState::*value;
    std::vector<const char*> texts;
};
const std::vector<Setting> settings = {
    {"objjoystickbutton", &GameState::joyoption, {"SMALL", "MEDIUM", "LARGE"}},
    {"objfogbutton", &GameState::fogq, {"LOW", "MEDIUM", "HIGH"}},
    {"objeffectsbutton", &GameState::effectsq, {"LOW", "MEDIUM", "HIGH"}},
    {"objshadowsbutton", &GameState::shadowsq, {"LOW", "MEDIUM", "HIGH"}},
    {"objsoundsbutton", &GameState::sounds, {"OFF", "ON"}},
};

double button_y(int row) { return 100 + 110 * row; }

void release_on(Harness& h, int row) {
    h.pointer_press(800, button_y(row));
    h.pointer_release(800, button_y(row));
    h.step(2);  // the press acts in the first step, the release in the second
}

const char* shown(int row) { return option_value_text(option_rows()[row], gs().*option_rows()[row].setting); }

}  // namespace

TEST(Options, EachSettingStepsThroughItsValuesAndWraps) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (int row = 0; row < static_cast<int>(settings.size()); ++row) {
        const Setting& s = settings[row];
        reset_new_game(gs());
        h.room("options");
        h.step(1);
        ASSERT_NE(first_by_name(s.button), nullptr) << s.button;
        gs().*s.value = 0;
        EXPECT_STREQ(shown(row), s.texts[0]) << s.button;
        // Through every value and back to the first; the value past the end is never left standing.
        for (size_t n = 1; n <= s.texts.size(); ++n) {
            release_on(h, row);
            const size_t expect = n % s.texts.size();
            EXPECT_EQ(gs().*s.value, static_cast<double>(expect)) << s.button << " release " << n;
            EXPECT_STREQ(shown(row), s.texts[expect]) << s.button << " release " << n;
        }
    }
}

TEST(Options, ThreeReleasesOnFogFromHighShowLowMediumHigh) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().fogq = 2;
    h.room("options");
    h.step(1);
    std::vector<std::string> seen;
    for (int n = 0; n < 3; ++n) {
        release_on(h, 1);
        seen.push_back(shown(1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOW", "MEDIUM", "HIGH"}));
}

TEST(Options, SwitchingSoundOffClicksAndStopsTheMusicAndOnIsSilentAndRestartsIt) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    gs().sounds = 1;
    h.room("options");
    h.pointer_move(800, button_y(4));
    h.step(2);
    ASSERT_TRUE(sound_is_playing("so_human1"));
    h.sounds();

    release_on(h, 4);
    EXPECT_EQ(gs().sounds, 0);
    EXPECT_EQ(h.sounds(), (Sounds{"so_buttonhit1", "so_buttonhit2"}));  // the press, then the release's click
    EXPECT_FALSE(sound_is_playing("so_human1"));
    h.step(5);
    EXPECT_FALSE(sound_is_playing("so_human1"));

    release_on(h, 4);
    EXPECT_EQ(gs().sounds, 1);
    EXPECT_EQ(h.sounds(), (Sounds{"so_human1"}));  // no click, and the music again in the same frame
    EXPECT_TRUE(sound_is_playing("so_human1"));
}

TEST(Options, EveryPressClicks) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("options");
    h.pointer_move(800, button_y(2));
    h.step(2);
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1);  // entering
    h.pointer_press(800, button_y(2));
    h.step(1);
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit1"), 1);  // pressing the lit button
}

TEST(Options, AValueFromADamagedSaveIsShownAsThePartSaysAndWrapsOnTheNextPress) {
    // Past the end it shows the first value and the step makes it so; off the table it shows nothing until a
    // press makes it the first value.
    struct Case {
        double loaded;
        const char* first_frame;  // nullptr: no label
        double after_step;        // what the step leaves
        double after_release;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {5, "LOW", 0, 1},
        {-1, nullptr, -1, 0},
        {1.5, nullptr, 1.5, 0},
        {nan, nullptr, 0, 1},
        {inf, "LOW", 0, 1},
        {-5, nullptr, -5, 0},  // far below the table: the first value at once, not
                               // after five presses
        {-inf, nullptr, -inf, 0},
    };
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        reset_new_game(gs());
        gs().fogq = c.loaded;
        const char* text = shown(1);
        if (c.first_frame)
            EXPECT_STREQ(text, c.first_frame) << c.loaded;
        else
            EXPECT_EQ(text, nullptr) << c.loaded;
        h.room("options");
        h.step(1);
        if (std::isnan(c.after_step))
            EXPECT_TRUE(std::isnan(gs().fogq));
        else
            EXPECT_EQ(gs().fogq, c.after_step) << c.loaded;
        EXPECT_TRUE(h.shot(h.save_dir() / "options.png"));  // draws whatever the value
        release_on(h, 1);
        EXPECT_EQ(gs().fogq, c.after_release) << c.loaded;
    }
}

}  // namespace cinder
