// The tutorial's props: the quest trigger, the blockers by their steps, the bullet barrier, the tent and the
// barrel arrow.
#include "story/objtutorialprops.hpp"

#include <gtest/gtest.h>

#include "frontend/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

TEST(TutorialProps, TheQuestTriggerTakesTheFirstStepsToThree) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.add_room("trail", {{"objquesttrigger", 400, 300, {}}}, 1280, 720);
    h.room("trail");
    instance_create<objplayer>(420, 330);
    gs().dialog = 1;
    h.step();
    EXPECT_EQ(gs().dialog, 3);
}

}  // namespace
}  // namespace cinder
