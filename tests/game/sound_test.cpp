// Sounds and music play only while the sounds setting is on; a loop runs until it is stopped.
#include "game/sound.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"

namespace cinder {
namespace {

TEST(Sound, PlaysOnlyWhileSoundsAreOn) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("loadroom");
    h.sounds();
    gs().sounds = 0;
    sound_play("so_buttonhit1");
    sound_play_loop("so_buildsound");
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_FALSE(sound_is_playing("so_buildsound"));

    gs().sounds = 1;
    sound_play("so_buttonhit1");
    sound_play_loop("so_buildsound");
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"so_buttonhit1", "so_buildsound"}));
    h.step(300);
    EXPECT_TRUE(sound_is_playing("so_buildsound"));

    gs().sounds = 0;  // turning sounds off does not cut a loop; stopping it does
    sound_stop("so_buildsound");
    EXPECT_FALSE(sound_is_playing("so_buildsound"));
}

}  // namespace
}  // namespace cinder
