// Roads through the free roam and the pause panel: "leave camp" from the camp, the player walked by the
// joystick through every trail of the wild rooms' ring and spur, his death there, the end-of-round room and
// back to the camp; and "back to camp" from the pause panel of a wave game and of the wild.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "roads.hpp"

namespace cinder {
namespace {

using namespace roads;

// The joystick's centre on the screen, and how far from it the pointer is held to walk.
constexpr double stick_x = 160, stick_y = 580, stick_reach = 100;
// The path's grid, the room kept between the player's box and anything in his way, and how near a dormant
// zombie the path may come before the cost climbs (it wakes when the gap falls below 300 px).
constexpr double cell = 16, clearance = 6, zombie_keep = 420, zombie_cost = 60;
constexpr double reached_within = 10;  // a point of the path counts as reached this near
constexpr int walk_limit = 3000, stuck_limit = 60;

// What the player pushes himself off or cannot walk through.
const char* const blockers[] = {"objbarrier",   "objstrom",     "objdesertprop1", "objprop1",
                                "objprop2",     "objobstacle1", "objobstacle2",   "objobstacle3",
                                "objobstacle4", "objobstacle5", "objtorch"};

struct Point {
    double x, y;
};

// A shortest path, on a grid of the room, from the player's place to any place where his box touches the
// exit, kept clear of the scenery and, at a cost, of the dormant zombies.
std::vector<Point> plan(const objplayer& p, const Instance& exit) {
    World& w = world();
    const int cols = static_cast<int>(w.room_width() / cell), rows = static_cast<int>(w.room_height() / cell);
    // The player's box about his position.
    const Box pb = p.bbox();
    const double bl = pb.left - p.x, bt = pb.top - p.y, br = pb.right - p.x, bb = pb.bottom - p.y;
    std::vector<char> blocked(static_cast<size_t>(cols * rows), 0);
    std::vector<double> extra(static_cast<size_t>(cols * rows), 0);
    auto at = [&](int c, int r) { return static_cast<size_t>(r * cols + c); };
    auto centre = [&](int c, int r) { return Point{(c + 0.5) * cell, (r + 0.5) * cell}; };
    auto mark = [&](const Box& b, double margin) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Point q = centre(c, r);
                if (q.x + br + margin > b.left && q.x + bl - margin < b.right && q.y + bb + margin > b.top &&
                    q.y + bt - margin < b.bottom)
                    blocked[at(c, r)] = 1;
            }
    };
    for (const char* type : blockers) {
        const TypeId t = type_by_name(type);
        w.each(t, [&](Instance& i) { mark(i.bbox(), clearance); });
    }
    // Off the room's edge he would leave it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Point q = centre(c, r);
            if (q.x + bl < 0 || q.x + br > w.room_width() || q.y + bt < 0 || q.y + bb > w.room_height())
                blocked[at(c, r)] = 1;
        }
    const TypeId sleeper = type_by_name("objdungeonzombie");
    w.each(sleeper, [&](Instance& z) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Point q = centre(c, r);
                const double d = std::hypot(q.x - z.x, q.y - z.y);
                if (d < zombie_keep) extra[at(c, r)] += zombie_cost * (1 - d / zombie_keep) + zombie_cost;
            }
    });
    const Box eb = exit.bbox();
    auto goal = [&](int c, int r) {
        const Point q = centre(c, r);
        return q.x + br > eb.left && q.x + bl < eb.right && q.y + bb > eb.top && q.y + bt < eb.bottom;
    };

    const int c0 = std::clamp(static_cast<int>(p.x / cell), 0, cols - 1);
    const int r0 = std::clamp(static_cast<int>(p.y / cell), 0, rows - 1);
    std::vector<double> dist(blocked.size(), 1e18);
    std::vector<int> from(blocked.size(), -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[at(c0, r0)] = 0;
    open.emplace(0, static_cast<int>(at(c0, r0)));
    int reached = -1;
    while (!open.empty()) {
        const auto [d, k] = open.top();
        open.pop();
        if (d > dist[static_cast<size_t>(k)]) continue;
        const int c = k % cols, r = k / cols;
        if (goal(c, r)) {
            reached = k;
            break;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int nc = c + dc, nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                if (blocked[at(nc, nr)] || blocked[at(nc, r)] || blocked[at(c, nr)]) continue;
                const double nd = d + std::hypot(dc, dr) * (1 + extra[at(nc, nr)]);
                if (nd < dist[at(nc, nr)]) {
                    dist[at(nc, nr)] = nd;
                    from[at(nc, nr)] = k;
                    open.emplace(nd, static_cast<int>(at(nc, nr)));
                }
            }
    }
    std::vector<Point> path;
    for (int k = reached; k >= 0; k = from[static_cast<size_t>(k)])
        path.push_back(centre(k % cols, k / cols));
    std::reverse(path.begin(), path.end());
    return path;
}

// Holds the joystick pushed toward `direction` (degrees, 0 east, 90 north).
void push_stick(Harness& h, double direction) {
    const double a = direction * M_PI / 180;
    h.pointer_move(stick_x + stick_reach * std::cos(a), stick_y - stick_reach * std::sin(a));
}

// Walks the player by the joystick along a planned path onto the exit of type `exit_type` until the room
// changes; false when no path was found, he got stuck or the room never changed.
::testing::AssertionResult walk_out(Harness& h, const char* exit_type) {
    const std::string room = h.world().room();
    objplayer* p = first<objplayer>();
    const Instance* exit = first_by_name(exit_type);
    if (!p || !exit)
        return ::testing::AssertionFailure() << "no player or no " << exit_type << " in " << room;
    const std::vector<Point> path = plan(*p, *exit);
    if (path.empty()) return ::testing::AssertionFailure() << "no way to " << exit_type << " in " << room;
    h.pointer_press(stick_x, stick_y);
    h.step(1);
    size_t next = 0;
    Point last{p->x, p->y};
    int still = 0;
    for (int n = 0; n < walk_limit && h.world().room() == room; ++n) {
        // The next point of the path that he has not reached yet.
        while (next + 1 < path.size() &&
               std::hypot(path[next].x - p->x, path[next].y - p->y) < reached_within)
            ++next;
        const Point aim = path[next];
        push_stick(h, std::atan2(-(aim.y - p->y), aim.x - p->x) * 180 / M_PI);
        h.step(1);
        if (h.world().room() != room) break;
        if (p->zivot <= 0) return ::testing::AssertionFailure() << "killed on the way in " << room;
        still = std::hypot(p->x - last.x, p->y - last.y) < 0.5 ? still + 1 : 0;
        last = {p->x, p->y};
        if (still > stuck_limit)
            return ::testing::AssertionFailure() << "stuck at " << p->x << ", " << p->y << " in " << room;
    }
    h.pointer_release(stick_x, stick_y);
    if (h.world().room() == room) return ::testing::AssertionFailure() << "never left " << room;
    return ::testing::AssertionSuccess();
}

// A tap in the pause corner at the view's top left.
void pause_tap(Harness& h) {
    constexpr double corner_x = 60, corner_y = 60;
    h.pointer_press(corner_x, corner_y);
    h.step(1);
    h.pointer_release(corner_x, corner_y);
    h.step(1);
}

// The play time in the save, in seconds.
double saved_seconds(Harness& h) {
    const Saved s = saved(h);
    return s.num("h") * 3600 + s.num("m") * 60 + s.num("s");
}

}  // namespace

// "leave camp", then every trail of the ring (1-2-3-4-5-1) and the spur (5-6-7) walked by the joystick, each
// way once; the death in the first room, its end-of-round room and "Continue" back to the camp.
TEST(Roads, LeaveCampWalkEveryTrailDieAndContinueBackToTheCamp) {
    struct Trail {
        const char* exit;
        const char* room;
        double x, y;  // where he arrives
    };
    const Trail trails[] = {
        {"objteleroom1to2", "wildroom2", 1660, 1680}, {"objteleroom2to3", "wildroom3", 1740, 1670},
        {"objteleroom3to4", "wildroom4", 100, 885},   {"objteleroom4to5", "wildroom5", 1755, 95},
        {"objteleroom5to6", "wildroom6", 105, 1007},  {"objteleroom6to7", "wildroom7", 100, 1718},
        {"objteleroom7to6", "wildroom6", 2357, 98},   {"objteleroom6to5", "wildroom5", 2480, 955},
        {"objteleroom5to1", "wildroom1", 2188, 80},   {"objteleroom1to5", "wildroom5", 1743, 1700},
        {"objteleroom5to4", "wildroom4", 1743, 1685}, {"objteleroom4to3", "wildroom3", 2470, 820},
        {"objteleroom3to2", "wildroom2", 2180, 95},   {"objteleroom2to1", "wildroom1", 210, 110},
    };
    constexpr int autosave_steps = 501;
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    first_launch(h);
    const double camp_seconds = saved_seconds(h);
    h.sounds();
    tap(h, "objgowildbutton");
    ASSERT_EQ(h.world().room(), "wildroom1");
    {
        const std::vector<std::string> heard = h.sounds();
        EXPECT_EQ(times_played(heard, "so_buttonhit1"), 1);  // on coming onto it; it clicks no more
        EXPECT_EQ(times_played(heard, "so_buttonhit2"), 0);
    }
    EXPECT_EQ(gs().dialog, 200);
    {
        const objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->x, 1280);  // the room's own start: the camp's way in has no arrival place
        EXPECT_EQ(p->y, 1180);
    }
    h.step(1);

    std::vector<std::string> passed = {"wildroom1"};
    for (const Trail& t : trails) {
        SCOPED_TRACE(t.exit);
        h.sounds();
        ASSERT_TRUE(walk_out(h, t.exit));
        passed.push_back(h.world().room());
        EXPECT_EQ(h.world().room(), t.room);
        const objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->x, t.x);
        EXPECT_EQ(p->y, t.y);
        EXPECT_EQ(p->zivot, 100);
        EXPECT_EQ(count_by_name("objzombie"), 0) << "a dormant zombie woke on the way";
        // The new room's player greets it with one sound.
        EXPECT_EQ(times_played(h.sounds(), "so_wavefinished"), 1);
    }
    // Standing in the first room until the player's autosave: the play time of the walk goes into the save.
    h.step(autosave_steps);
    EXPECT_EQ(h.world().room(), "wildroom1");
    EXPECT_GT(saved_seconds(h), camp_seconds);
    EXPECT_EQ(saved(h).num("totaldeaths"), 0);

    // Hit points set to none rather than waking the zombies, to keep the road short.
    h.step(1);
    first<objplayer>()->zivot = 0;
    ASSERT_TRUE(reach(h, "gamefinishedroom", &passed));
    EXPECT_EQ(times_played(h.sounds(), "so_playerdeath"), 1);
    h.step(2);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.str("name"), "Ann");
        EXPECT_EQ(s.num("totaldeaths"), 1);
        EXPECT_EQ(s.num("totalstarts"), 0);  // the wild is no wave game
        EXPECT_EQ(s.num("chosenmap"), 1);    // a death in the first room after the trail from the second
    }
    tap(h, "objgamestatsfinishedbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_TRUE(reach(h, "gamemenu"));
    passed.push_back(h.world().room());
    h.step(2);
    EXPECT_EQ(saved(h).num("totaldeaths"), 1);
    EXPECT_EQ(saved(h).num("chosenmap"), 1);
    EXPECT_EQ(passed, (std::vector<std::string>{
                          "wildroom1", "wildroom2", "wildroom3", "wildroom4", "wildroom5", "wildroom6",
                          "wildroom7", "wildroom6", "wildroom5", "wildroom1", "wildroom5", "wildroom4",
                          "wildroom3", "wildroom2", "wildroom1", "gamefinishedroom", "gamemenu"}));
}

// "back to camp" from the pause panel: from a wave game, then from the wild after a trail and a pause that
// came again while the last one's panel was still fading; each counts a give-up and nothing else.
TEST(Roads, GiveUpFromThePausePanelOfAWaveGameAndOfTheWild) {
    constexpr int panel_rise_steps = 25;
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    first_launch(h);
    std::vector<std::string> passed;

    tap(h, "objgogamebutton");
    ASSERT_EQ(h.world().room(), "room2");  // the first map is chosen on a new profile
    passed.push_back(h.world().room());
    h.step(10);
    h.sounds();
    pause_tap(h);
    EXPECT_EQ(times_played(h.sounds(), "so_gamepause"), 1);
    EXPECT_EQ(gs().heawen, 1);
    h.step(panel_rise_steps);
    EXPECT_EQ(gs().lastpauses, 1);
    tap_in_view(h, "objingamegiveupbutton");
    {
        const std::vector<std::string> heard = h.sounds();
        EXPECT_EQ(times_played(heard, "so_buttonhit1"), 1);  // the pointer came onto it
        EXPECT_EQ(times_played(heard, "so_buttonhit2"), 1);
    }
    ASSERT_TRUE(reach(h, "gamemenu"));
    passed.push_back(h.world().room());
    h.step(2);
    EXPECT_EQ(gs().lastpauses, 0);  // the camp zeroes the round's figures
    EXPECT_EQ(gs().heawen, 0);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("totalgiveups"), 1);
        EXPECT_EQ(s.num("totalstarts"), 1);
        EXPECT_EQ(s.num("totaldeaths"), 0);
        EXPECT_EQ(s.str("lastpauses"), "<missing>");  // a round's figure, never saved
    }

    tap(h, "objgowildbutton");
    ASSERT_EQ(h.world().room(), "wildroom1");
    passed.push_back(h.world().room());
    h.step(1);
    ASSERT_TRUE(walk_out(h, "objteleroom1to5"));
    ASSERT_EQ(h.world().room(), "wildroom5");
    passed.push_back(h.world().room());
    h.step(5);
    pause_tap(h);
    h.step(panel_rise_steps);
    EXPECT_EQ(gs().lastpauses, 1);
    tap_in_view(h, "objingamecontinuebutton");
    EXPECT_EQ(gs().heawen, 0);
    // Paused again while the panel still fades out: its pieces come back and the pause is not counted again.
    pause_tap(h);
    EXPECT_EQ(gs().heawen, 1);
    EXPECT_EQ(count_by_name("objingamecontinuebutton"), 1);
    h.step(panel_rise_steps);
    EXPECT_EQ(gs().lastpauses, 1);
    h.sounds();
    tap_in_view(h, "objingamegiveupbutton");
    EXPECT_EQ(times_played(h.sounds(), "so_buttonhit2"), 1);
    ASSERT_TRUE(reach(h, "gamemenu"));
    passed.push_back(h.world().room());
    h.step(2);
    {
        const Saved s = saved(h);
        EXPECT_EQ(s.num("totalgiveups"), 2);
        EXPECT_EQ(s.num("totalstarts"), 1);
        EXPECT_EQ(s.num("totaldeaths"), 0);
        EXPECT_EQ(s.num("chosenmap"), 2);  // the trail's map: a give-up changes nothing
    }
    EXPECT_EQ(passed, (std::vector<std::string>{"room2", "gamemenu", "wildroom1", "wildroom5", "gamemenu"}));
}

}  // namespace cinder
