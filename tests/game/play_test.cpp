// The read-only view of play, in the shipped rooms and as instances come and go: a round is on while the
// player is in the room, the player read is the world's own, and the camp shows while its standing player
// does.
#include "game/play.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/harness.hpp"
#include "platform/world.hpp"

using namespace cinder;

TEST(PlayView, TellsARoundFromTheCampInTheShippedRooms) {
    struct Case {
        std::string room;
        bool round_on, in_camp;
    };
    for (const Case& c : {Case{"gamemenu", false, true}, Case{"room1", true, false},
                          Case{"dung1", true, false}, Case{"storyroom1", true, false},
                          Case{"wildroom1", true, false}, Case{"introscene1", false, false}}) {
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(c.room);
        h.step(1);
        EXPECT_EQ(play::round_on(), c.round_on) << c.room;
        EXPECT_EQ(play::in_camp(), c.in_camp) << c.room;
        EXPECT_EQ(play::player(), first_by_name("objplayer")) << c.room;
        EXPECT_EQ(play::player() != nullptr, c.round_on) << c.room;
    }
}

TEST(PlayView, FollowsThePlayerAndTheCampAsTheyComeAndGo) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.blank_room();
    EXPECT_FALSE(play::round_on());
    EXPECT_EQ(play::player(), nullptr);
    EXPECT_FALSE(play::in_camp());

    Instance* player = create_by_name("objplayer", 300, 200);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(play::round_on());
    EXPECT_EQ(play::player(), player);
    EXPECT_DOUBLE_EQ(play::player()->x, 300);
    EXPECT_DOUBLE_EQ(play::player()->y, 200);
    // Destroyed, he counts no more at once, before the sweep frees him.
    player->destroy_self();
    EXPECT_FALSE(play::round_on());
    EXPECT_EQ(play::player(), nullptr);

    Instance* standing = create_by_name("objinmenuplayer", 600, 440);
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(play::in_camp());
    EXPECT_FALSE(play::round_on());
    standing->destroy_self();
    EXPECT_FALSE(play::in_camp());
}
