/*
 * Releases fog clouds and moves them across the room. Two invisible spawners roll a die each step
 * and create a cloud left of the room or at their own x. The cloud's create handler then decides
 * whether the fog quality lets it live, and picks its pace, size, mirroring and faintness. From
 * there it drifts until it passes the right edge or touches a no-fog zone.
 */
#include "effects/objfog.hpp"

#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/play.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double medium_fog = 1;
constexpr double speed_min = 0.7, speed_spread = 2;
constexpr double xscale_min = 0.7, xscale_spread = 0.3, yscale_min = 0.8, yscale_spread = 0.2;
constexpr double alpha_thick = 0.3, alpha_thin = 0.2;             // on the menu screens
constexpr double play_alpha_thick = 0.15, play_alpha_thin = 0.1;  // over a play room, fainter
constexpr double band_die = 55, band_x = -540, band_top = -100, band_height = 920;
constexpr double room_die = 80, room_top = -100, room_extra = 200;

bool fog_off() { return gs().fogq <= 0 || gs().heawen != 0; }
// True about once in `die` calls: chance(55), rolled each step, releases a cloud every 55 steps on
// average.
bool chance(double die) { return random(die) < 1; }
}  // namespace

void objmlha::create() {
    const double q = gs().fogq;
    // At quality 1 half of the clouds end here, on top of the spawner's own die.
    if (q == 0 || (q == medium_fog && chance(2))) {
        destroy_self();
        return;
    }
    movinspeed = speed_min + random(speed_spread);
    image_xscale = xscale_min + random(xscale_spread);
    image_yscale = yscale_min + random(yscale_spread);
    if (chance(2)) image_xscale = -image_xscale;
    if (chance(2)) image_yscale = -image_yscale;
    set_hspeed(movinspeed);
    image_alpha = chance(2) ? alpha_thin : alpha_thick;
    const bool in_play = play::round_on();
    // A play room replaces the alpha drawn above with a second, fainter draw.
    if (in_play) image_alpha = chance(2) ? play_alpha_thin : play_alpha_thick;
    depth = in_play ? fog_depth : menu_fog_depth;
}

void objmlha::step() {
    // The pace is set again each step because a pause zeroes it.
    if (gs().heawen == 0)
        set_hspeed(movinspeed);
    else
        speed = 0;
    // Clouds only ever drift east, so one wholly past the room's right edge can never be seen again.
    if (bbox().left > world().room_width()) destroy_self();
}

void objmlha::touch_nofogzone(objnofogzone&) { destroy_self(); }

void objmlhovac::step() {
    if (fog_off() || !chance(band_die)) return;
    instance_create<objmlha>(band_x, band_top + random(band_height));
}

void objingamemlhaspawn::step() {
    if (fog_off() || !chance(room_die)) return;
    const double across = random(world().room_height());
    const double extra = random(room_extra);
    // The two draws together reach from 100 px above the room to 100 px below it: a room 720 high
    // gives y from -100 to 820.
    instance_create<objmlha>(x, room_top + across + extra);
}

namespace {
const Registrar<objnofogzone> zone("objnofogzone", [](TypeBuilder<objnofogzone>& t) {
    t.sprite("sprnofogzone").visible(false);
});
const Registrar<objmlha> cloud("objmlha", [](TypeBuilder<objmlha>& t) {
    t.sprite("sprmlha").depth(fog_depth);
    t.collide(&objmlha::touch_nofogzone);
    t.var("movinspeed", &objmlha::movinspeed);
});
const Registrar<objmlhovac> band("objmlhovac",
                                 [](TypeBuilder<objmlhovac>& t) { t.visible(false).preloads("objmlha"); });
const Registrar<objingamemlhaspawn> spawner("objingamemlhaspawn", [](TypeBuilder<objingamemlhaspawn>& t) {
    t.visible(false).preloads("objmlha");
});
}  // namespace

}  // namespace cinder
