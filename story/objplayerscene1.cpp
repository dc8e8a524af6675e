/*
 * Steers the walking hero by chod, which step raises from 0 to 1 at the first waypoint and does
 * not lower again, and picks the next room by whether a Bardin is present.
 */
#include "story/objplayerscene1.hpp"

#include "game/scripts.hpp"
#include "platform/world.hpp"
#include "story/objbardinscene.hpp"
#include "story/objpointscenes.hpp"

namespace cinder {

namespace {
constexpr double anim = 0.6;
constexpr double pace = 4, slow_pace = 2;
constexpr double turn_below = 10;  // px between his box and the first waypoint's
constexpr double leave_below = 1600;
constexpr double slow_below = 900;  // alone, without Bardin, he walks the rest at half pace
}  // namespace

void objplayerscene1::create() {
    image_speed = anim;
    chod = 0;
}

void objplayerscene1::step() {
    scr_find_depth(*this);
    if (world().gap(*this, type_id<objpointscene1>()) < turn_below) chod = 1;
    // The casts are needed because the conditional operator does not look for the common base of
    // two sibling classes.
    const Instance* goal = chod == 0 ? static_cast<const Instance*>(first<objpointscene1>())
                                     : static_cast<const Instance*>(first<objpointscene2>());
    if (goal) {
        direction = point_direction(x, y, goal->x, goal->y);
        speed = pace;
    }
    const bool bardin_here = count<objbardinscene1>() > 0;  // living or fallen
    if (y > leave_below) room_goto(bardin_here ? "scene2" : "scene3");
    // Has to follow the line that sets pace: at y 901 without Bardin the speed becomes 4, then 2.
    if (y > slow_below && !bardin_here) speed = slow_pace;
}

void objplayerscene1::draw() { scr_draw_shadow(*this); }

namespace {
const Registrar<objplayerscene1> registered("objplayerscene1", [](TypeBuilder<objplayerscene1>& t) {
    t.sprite("playerrun270b");
    t.var("chod", &objplayerscene1::chod);
});
}  // namespace

}  // namespace cinder
