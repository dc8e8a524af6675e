// What the player must reach or read stands clear of the HUD: in every play room as it opens, and in the
// tutorial where its tasks leave him (the barrel from the pen's mouth, the tent from the guide's last stand).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "player/objtouchbuttons.hpp"
#include "story/objstewart.hpp"
#include "story/objteleroom.hpp"

namespace cinder {
namespace {

const std::vector<std::string> play_rooms = {"storyroom1", "wildroom1", "wildroom2", "wildroom3", "wildroom4",
                                             "wildroom5",  "wildroom6", "wildroom7", "room1",     "room2",
                                             "room3",      "room4",     "room5",     "dung1",     "dung2",
                                             "dung3",      "dung4"};

// What a room shows the player as it opens: himself, the people who speak, the boss, and the exits.
std::vector<std::string> seen_at_the_start() {
    std::vector<std::string> types = {"objplayer", "objstewart", "objjack", "objaldin", "objakolyta"};
    for (const WildExit& e : wild_exits) types.emplace_back(e.type);
    return types;
}

std::vector<const Instance*> all_by_name(std::string_view type) {
    std::vector<const Instance*> found;
    world().each(type_by_name(type), [&](Instance& i) { found.push_back(&i); });
    return found;
}

// The HUD on the screen, in view coordinates: the bars and badge at the top left, the gold at the top right,
// the weapon and its ammunition at the bottom, the stick at the bottom left, the column of touch buttons at
// the right, and the quest panel while a tutorial task shows.
std::vector<Box> hud_boxes(const World& w) {
    constexpr double stick_reach = 115;  // the stick's ring at its default size
    std::vector<Box> hud = {{0, 0, 490, 160},
                            {1074, 10, 1270, 58},
                            {750, 600, 1140, 690},
                            {joystick_centre_x - stick_reach, joystick_centre_y - stick_reach,
                             joystick_centre_x + stick_reach, joystick_centre_y + stick_reach},
                            {1150, 105, 1150 + touch_button_size, 495 + touch_button_size}};
    const double d = gs().dialog;
    if (w.room() == "storyroom1" &&
        (d == 2 || d == 17 || d == 21 || d == 23 || d == 27 || d == 29 || d == 38 || d == 39 || d == 44))
        hud.push_back({10, 220, 315, 365});
    return hud;
}

// Every instance of `types` that shows in the view and lies under a part of the HUD, named.
std::string under_hud(const World& w, const std::vector<std::string>& types) {
    const Vec2 c = w.view_corner();
    const Box view{0, 0, 1280, 720};
    const std::vector<Box> hud = hud_boxes(w);
    std::ostringstream out;
    for (const std::string& type : types) {
        for (const Instance* i : all_by_name(type)) {
            const Box b = i->bbox();
            const Box on_screen{b.left - c.x, b.top - c.y, b.right - c.x, b.bottom - c.y};
            if (!on_screen.overlaps(view)) continue;
            for (const Box& part : hud)
                if (on_screen.overlaps(part))
                    out << type << " at " << i->x << ", " << i->y << " under the HUD's " << part.left << ", "
                        << part.top << " to " << part.right << ", " << part.bottom << "; ";
        }
    }
    return out.str();
}

TEST(HudClear, NothingToReachOrReadOpensUnderTheHud) {
    for (const std::string& room : play_rooms) {
        SCOPED_TRACE(room);
        Harness h(logic_only());
        ASSERT_TRUE(h.ok()) << h.error();
        h.room(room);
        h.step(2);
        if (room == "storyroom1") {
            // The first task's panel comes with the first tap.
            h.pointer_press(640, 360);
            h.step(1);
            h.pointer_release(640, 360);
            h.step(2);
            ASSERT_EQ(gs().dialog, 2);
        }
        EXPECT_EQ(under_hud(h.world(), seen_at_the_start()), "");
    }
}

// The player placed at the story's step, then the view given a step to follow him.
void stand_at(Harness& h, double step, double x, double y) {
    gs().dialog = step;
    objplayer& p = *first<objplayer>();
    p.x = x;
    p.y = y;
    h.step(2);
}

// The barrel from anywhere across the pen's mouth, up to the blockers' line and back.
TEST(HudClear, TheBarrelShowsFromThePensMouth) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("storyroom1");
    h.step(1);
    ASSERT_EQ(count_by_name("objbombbarrel"), 1);
    for (double x : {1150.0, 1390.0, 1650.0})
        for (double y : {900.0, 970.0}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            stand_at(h, 38, x, y);
            EXPECT_EQ(under_hud(h.world(), {"objbombbarrel"}), "");
        }
}

TEST(HudClear, TheTentIsInSightFromTheGuidesLastStand) {
    Harness h(logic_only());
    ASSERT_TRUE(h.ok()) << h.error();
    h.room("storyroom1");
    h.step(1);
    objstewart& guide = *first<objstewart>();
    guide.x = 2200;  // his building point, where he stays to the end
    guide.y = 1250;
    const Instance* tent = first_by_name("objgomenubox");
    ASSERT_NE(tent, nullptr);
    // Beside him on each side, within the gap at which his last line starts.
    for (const Vec2 at :
         {Vec2{2140, 1280}, Vec2{2200, 1320}, Vec2{2260, 1260}, Vec2{2200, 1190}, Vec2{2150, 1330}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        stand_at(h, 44, at.x, at.y);
        const Vec2 c = h.world().view_corner();
        const Box b = tent->bbox();
        EXPECT_GE(b.left - c.x, 0);
        EXPECT_LE(b.right - c.x, 1280);
        EXPECT_GE(b.top - c.y, 0);
        EXPECT_LE(b.bottom - c.y, 720);
        EXPECT_EQ(under_hud(h.world(), {"objgomenubox"}), "");
    }
}

}  // namespace
}  // namespace cinder
