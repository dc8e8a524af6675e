// The spectator camera: its 20 px glide toward the last press, where it stops, a press retargeting it, and
// its hand-over with the player in a play room.
#include "player/objviewmouse.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {
namespace {

objviewmouse& camera_at(Harness& h, double x, double y) {
    h.blank_room();
    return *instance_create<objviewmouse>(x, y);
}

double gap(const objviewmouse& c) {
    const objmousegoin& t = *first<objmousegoin>();
    return std::hypot(t.x - c.x, t.y - c.y);
}

}  // namespace

TEST(SpectatorCamera, ItsTargetStartsUnderItSoItStands) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objviewmouse& c = camera_at(h, 640, 360);
    ASSERT_EQ(count<objmousegoin>(), 1);
    EXPECT_EQ(first<objmousegoin>()->x, 640);
    EXPECT_EQ(first<objmousegoin>()->y, 360);
    h.step(5);
    EXPECT_EQ(c.x, 640);
    EXPECT_EQ(c.y, 360);
}

TEST(SpectatorCamera, GlidesTwentyPixelsAStepAndStopsOnceTwentyFiveOrCloser) {
    struct Case {
        double away;     // the target this far to the right
        int moves;       // steps in which the camera moves
        double stopped;  // the gap it ends at
    };
    const Case cases[] = {{30, 1, 10}, {25, 0, 25}, {26, 1, 6}, {100, 4, 20}, {10, 0, 10}};
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& c : cases) {
        objviewmouse& cam = camera_at(h, 400, 300);
        first<objmousegoin>()->x = 400 + c.away;
        double last_x = cam.x;
        int moves = 0;
        for (int n = 0; n < 10; ++n) {
            h.step(1);
            if (cam.x != last_x) {
                EXPECT_NEAR(cam.x - last_x, 20, 1e-9) << c.away;
                ++moves;
            }
            last_x = cam.x;
        }
        EXPECT_EQ(moves, c.moves) << c.away;
        EXPECT_NEAR(gap(cam), c.stopped, 1e-9) << c.away;
        EXPECT_NEAR(cam.y, 300, 1e-9) << c.away;
    }
}

TEST(SpectatorCamera, APressRetargetsItEvenMidGlideAndWhilePaused) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objviewmouse& c = camera_at(h, 400, 300);
    gs().heawen = 1;  // the camera glides paused or not
    h.pointer_press(400, 600);
    h.step(1);
    h.pointer_release(400, 600);
    EXPECT_EQ(first<objmousegoin>()->y, 600);
    h.step(3);
    EXPECT_NEAR(c.y, 300 + 4 * 20, 1e-9);
    h.pointer_press(800, 380);  // the latest press wins
    h.step(1);
    h.pointer_release(800, 380);
    EXPECT_NEAR(first<objmousegoin>()->x, 800, 1e-9);
    h.step(40);
    EXPECT_LE(gap(c), 25);
    EXPECT_GT(c.x, 770);
    gs().heawen = 0;
}

TEST(SpectatorCamera, DestroyingItTakesItsTarget) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    objviewmouse& c = camera_at(h, 400, 300);
    c.destroy_self();
    EXPECT_EQ(count<objmousegoin>(), 0);
}

TEST(SpectatorCamera, TakesOverFromARemovedPlayerAndTheSpectatorViewFollowsIt) {
    Harness h;
    ASSERT_TRUE(h.ok()) << h.error();
    for (const char* room : {"room1", "room2", "room3", "room4", "room5"}) {
        h.room(room);
        h.step(2);
        objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr) << room;
        const View before = h.world().view(0);
        p->destroy_self();
        ASSERT_EQ(count<objviewmouse>(), 1) << room;
        const objviewmouse& c = *first<objviewmouse>();
        EXPECT_EQ(c.x, before.x + 640) << room;
        EXPECT_EQ(c.y, before.y + 360) << room;
        h.step(1);
        EXPECT_EQ(h.world().visible_view(), 1) << room;
        EXPECT_EQ(h.world().view(1).x, before.x) << room;  // the same picture, from the other view
        EXPECT_EQ(h.world().view(1).y, before.y) << room;
        // A press in the lower right of the screen sends the camera there, and the view goes with it.
        h.pointer_press(1200, 700);
        h.step(1);
        h.pointer_release(1200, 700);
        h.step(30);
        EXPECT_GT(h.world().view(1).x, before.x) << room;
        EXPECT_GT(h.world().view(1).y, before.y) << room;

        // A new player takes the screen back and removes the camera with its target.
        instance_create<objplayer>(c.x, c.y);
        EXPECT_EQ(count<objviewmouse>(), 0) << room;
        EXPECT_EQ(count<objmousegoin>(), 0) << room;
        EXPECT_EQ(h.world().visible_view(), 0) << room;
    }
}

}  // namespace cinder
