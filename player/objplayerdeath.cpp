#include "player/objplayerdeath.hpp"

#include <array>

#include "effects/objbloodysplash.hpp"
#include "effects/objcovers.hpp"
#include "effects/objdirtpart.hpp"
#include "effects/objshotpart.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double splash_dx = -10, splash_dy = -52, splash_spread = 20;
constexpr double cover_at = -3000;  // the cover places itself over the view
constexpr double tilt_spread = 10, tilt_min = -5;
constexpr double fall_speed = 0.5;
constexpr double rest_frame = 30;

// By chosenmap 0 to 4: each wave map has its own end room.
constexpr std::array<const char*, 5> end_rooms = {
    "gamefinishedroom2", "gamefinishedroom", "gamefinishedroom3", "gamefinishedroom4", "gamefinishedroom5"};

struct WildDeath {
    double code, map;
};
// The arrival codes whose death sets the map; the others keep the value their exit set.
constexpr std::array<WildDeath, 9> wild_deaths = {
    {{200, 1}, {201, 1}, {250, 1}, {252, 1}, {260, 3}, {265, 3}, {270, 2}, {276, 2}, {280, 2}}};

void stop_wounds() {
    sound_stop("so_wound1");
    sound_stop("so_wound2");
    sound_stop("so_wound3");
}
}  // namespace

std::string end_of_round_room(double chosenmap) {
    return end_rooms[static_cast<size_t>(clamp_index(chosenmap, end_rooms.size()))];
}

double wild_death_map(double dialog) {
    for (const WildDeath& w : wild_deaths)
        if (w.code == dialog) return w.map;
    return -1;
}

void objplayerdeath::create() {
    GameState& g = gs();
    sound_play("so_playerdeath");
    g.totaldeaths += 1;
    const double u = random(splash_spread), v = random(splash_spread);
    instance_create<objbloodysplash>(x + splash_dx + u, y + splash_dy + v);
    instance_create<objdeadzatemneni>(cover_at, cover_at);
    g.heawen = 0;  // a pause in force ends: the death always plays
    image_angle = tilt_min + random(tilt_spread);
    image_speed = fall_speed;
    image_index = 0;
    depth = -y;
    each<objplayer>([](objplayer& p) { p.visible = false; });
    stop_wounds();
    if (const double map = wild_death_map(g.dialog); map >= 0) g.chosenmap = map;
}

void objplayerdeath::step() {
    // The zombies go on biting the hidden player: their wound sounds are cut off at once.
    stop_wounds();
    destroy_all<objshotpart0>();
    destroy_all<objshotpart90>();
    destroy_all<objshotpart180>();
    destroy_all<objshotpart270>();
    destroy_all<objdirtpart>();
}

void objplayerdeath::rooms_ahead(std::vector<std::string>& out) const {
    out.push_back(end_of_round_room(gs().chosenmap));
}

void objplayerdeath::animation_end() {
    image_index = rest_frame;
    image_speed = 0;
    gs().heawen = 0;
    room_goto(end_of_round_room(gs().chosenmap));
}

namespace {
const Registrar<objplayerdeath> registered("objplayerdeath", [](TypeBuilder<objplayerdeath>& t) {
    t.sprite("sprplayerdeath");
});
}  // namespace

}  // namespace cinder
