// The player leaving: walking off the room kills him, and if he is ever destroyed the spectator camera takes
// the screen.
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "player/objtouchbuttons.hpp"
#include "player/objviewmouse.hpp"

namespace cinder {

namespace {
constexpr double view_centre_x = 640, view_centre_y = 360;
}  // namespace

void objplayer::outside_room() {
    zivot = -1;
    armor = 0;
}

void objplayer::destroy() {
    destroy_all<objjoyterritory>();
    destroy_all<objjoystick>();
    destroy_all<objshotbutton>();
    View& player_view = world().view(0);
    instance_create<objviewmouse>(player_view.x + view_centre_x, player_view.y + view_centre_y);
    player_view.visible = false;
    world().view(1).visible = true;
}

}  // namespace cinder
