// The wild rooms and their exits: each exit's arrival code, room, tree kind and map; the arrival place in the
// room it opens, clear of every exit and wall there; the end-of-round room of a death after each arrival; and
// the rooms' data: the ring and spur, the dormant zombies kept away from every way in.
#include "story/objteleroom.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {
namespace {

struct Arrival {
    double code, x, y;
};
// Where each arrival code puts the player in the room its exit opens.
constexpr std::array<Arrival, 14> arrivals = {{
    {250, 1660, 1680},
    {288, 1743, 1700},
    {201, 210, 110},
    {260, 1740, 1670},
    {252, 2180, 95},
    {270, 100, 885},
    {265, 2470, 820},
    {280, 1755, 95},
    {276, 1743, 1685},
    {290, 2188, 80},
    {310, 105, 1007},
    {289, 2480, 955},
    {330, 100, 1718},
    {311, 2357, 98},
}};

// The tree kind and the end-of-round room of each wild room.
struct WildRoom {
    double typstromu;
    const char* end_room;
};
const std::map<std::string, WildRoom> wild_rooms = {
    {"wildroom1", {0, "gamefinishedroom"}},  {"wildroom2", {0, "gamefinishedroom"}},
    {"wildroom3", {2, "gamefinishedroom4"}}, {"wildroom4", {1, "gamefinishedroom3"}},
    {"wildroom5", {1, "gamefinishedroom3"}}, {"wildroom6", {1, "gamefinishedroom2"}},
    {"wildroom7", {3, "gamefinishedroom5"}},
};
constexpr std::array<const char*, 4> tree_sheets = {"strom", "strom2", "strom3", "strom4"};

const Arrival& arrival_of(double code) {
    for (const Arrival& a : arrivals)
        if (a.code == code) return a;
    throw std::runtime_error("no arrival code " + std::to_string(code));
}

// The first exit of the fourteen that the player's box touches where he stands, or null.
const char* exit_touched(const objplayer& p) {
    for (const WildExit& e : wild_exits) {
        const TypeId t = type_by_name(e.type);
        if (world().place_meeting(p, p.x, p.y, t)) return e.type;
    }
    return nullptr;
}

// Opens the exit's room from the camp and walks the player onto the exit; true when its target opened.
bool cross(Harness& h, const WildExit& e) {
    gs().dialog = 200;
    gs().heawen = 0;
    h.room(e.from);
    Instance* exit = first_by_name(e.type);
    objplayer* p = first<objplayer>();
    if (!exit || !p) return false;
    gs().heawen = 1;  // the exit ends a pause too
    p->x = exit->x;
    p->y = exit->y;
    h.step(1);
    return h.world().room() == e.to;
}

TEST(WildExits, EachWritesItsCodeTreesAndMapAndOpensItsRoomWithThePlayerClearOfEveryExit) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const WildExit& e : wild_exits) {
        SCOPED_TRACE(e.type);
        ASSERT_TRUE(cross(h, e)) << "now in " << h.world().room();
        EXPECT_EQ(gs().dialog, e.code);
        EXPECT_EQ(gs().typstromu, e.typstromu);
        EXPECT_EQ(gs().chosenmap, e.chosenmap);
        EXPECT_EQ(gs().heawen, 0);
        EXPECT_EQ(e.typstromu, wild_rooms.at(e.to).typstromu) << "the room keeps one tree kind";

        objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        const Arrival& a = arrival_of(e.code);
        EXPECT_EQ(p->x, a.x);
        EXPECT_EQ(p->y, a.y);
        EXPECT_EQ(exit_touched(*p), nullptr);
        EXPECT_EQ(world().place_meeting(*p, p->x, p->y, type_id<objbarrier>()), nullptr)
            << "arrived in a wall";
        ASSERT_GT(count<objstrom>(), 0);
        each<objstrom>(
            [&](objstrom& t) { EXPECT_EQ(t.sprite_name(), tree_sheets[static_cast<size_t>(e.typstromu)]); });
        h.step(30);
        EXPECT_EQ(h.world().room(), e.to) << "the arrival keeps the room";
    }
}

TEST(WildExits, ADeathAfterEachArrivalOpensTheEndRoomOfThatWildRoom) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    for (const WildExit& e : wild_exits) {
        SCOPED_TRACE(e.type);
        ASSERT_TRUE(cross(h, e));
        first<objplayer>()->zivot = 0;
        for (int k = 0; k < 300 && h.world().room() == e.to; ++k) h.step(1);
        EXPECT_EQ(h.world().room(), wild_rooms.at(e.to).end_room);
    }
    // From the camp straight into the first room.
    gs().dialog = 200;
    gs().chosenmap = 0;
    h.room("wildroom1");
    first<objplayer>()->zivot = 0;
    for (int k = 0; k < 300 && h.world().room() == "wildroom1"; ++k) h.step(1);
    EXPECT_EQ(h.world().room(), "gamefinishedroom");
}

TEST(WildRooms, EveryArrivalPointLiesClearOfEveryExitAndNoDormantZombieNearAWayIn) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    constexpr double keep_away = 400;
    for (const auto& [room, look] : wild_rooms) {
        SCOPED_TRACE(room);
        gs().dialog = 200;
        h.room(room);
        objplayer* p = first<objplayer>();
        ASSERT_NE(p, nullptr);
        // The ways in: the room's own start, and every arrival whose exit leads here.
        std::vector<std::pair<double, double>> ways_in = {{p->x, p->y}};
        for (const WildExit& e : wild_exits)
            if (room == e.to) ways_in.emplace_back(arrival_of(e.code).x, arrival_of(e.code).y);
        for (auto [x, y] : ways_in) {
            p->x = x;
            p->y = y;
            EXPECT_EQ(exit_touched(*p), nullptr) << "at " << x << ", " << y;
        }
        const RoomDef* def = h.world().room_def(room);
        ASSERT_TRUE(def && def->data);
        int zombies = 0;
        for (const RoomObject& o : def->data->objects) {
            if (o.type != "objdungeonzombie") continue;
            ++zombies;
            for (auto [x, y] : ways_in)
                EXPECT_GE(std::hypot(o.x - x, o.y - y), keep_away) << o.x << ", " << o.y;
        }
        EXPECT_GE(zombies, 9) << "a few groups of dormant zombies";
        EXPECT_EQ(count_by_name("objingamemlhaspawn"), 1);
        EXPECT_EQ(count_by_name("objeffecter"), 1);
    }
}

TEST(WildRooms, TheExitsLinkARingAndASpurBothWays) {
    std::set<std::pair<std::string, std::string>> links;
    std::set<double> codes;
    for (const WildExit& e : wild_exits) {
        links.emplace(e.from, e.to);
        codes.insert(e.code);
        EXPECT_GT(e.code, 200);
        EXPECT_LE(e.code, 330);
    }
    EXPECT_EQ(codes.size(), wild_exits.size());
    const std::array<std::pair<int, int>, 7> roads = {
        {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {5, 6}, {6, 7}}};
    for (auto [a, b] : roads) {
        const std::string ra = "wildroom" + std::to_string(a), rb = "wildroom" + std::to_string(b);
        EXPECT_TRUE(links.count({ra, rb})) << ra << " to " << rb;
        EXPECT_TRUE(links.count({rb, ra})) << rb << " to " << ra;
    }
    EXPECT_EQ(links.size(), 2 * roads.size());
}

}  // namespace
}  // namespace cinder
