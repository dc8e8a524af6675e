/*
 * The barrier, the tent and the arrow read the tutorial step in `dialog`: the first goes once its
 * steps are over, the second opens the menu at one step alone, and the third lives for one step.
 * The trigger, blockers and no-build zones have no behaviour of their own here; they are invisible
 * shapes for others to test against.
 */
#include "story/objtutorialprops.hpp"

#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "story/objbombbarrel.hpp"

namespace cinder {

namespace {
constexpr double barrier_gone_above = 37;  // from the barrel task on, bullets and the player pass
constexpr double tent_step = 44;
constexpr double camp_map = 1;
constexpr double barrel_step = 38;
constexpr double arrow_alpha = 0.85;
constexpr double arrow_hidden_within = 125;  // no arrow once the player is this close to the barrel
}  // namespace

void objdodvacettri::step() {
    // At step 37 the barrier still stands; at 38, the barrel's step, it goes.
    if (gs().dialog > barrier_gone_above) destroy_self();
}

void objgomenubox::touched_by(Instance&) {
    GameState& g = gs();
    // Touching the tent before or after its step changes nothing.
    if (g.dialog != tent_step) return;
    sound_play("so_questcompleted");
    g.chosenmap = camp_map;
    room_goto("gamemenu");
}

void objsipkanavodgo::create() { image_alpha = arrow_alpha; }

void objsipkanavodgo::step() {
    // Any other step removes the arrow, earlier ones too, so it must not be created before
    // `dialog` is 38.
    if (gs().dialog != barrel_step) {
        destroy_self();
        return;
    }
    const objplayer* p = first<objplayer>();
    const objbombbarrel* barrel = count<objbombbarrel>() > 0 ? first<objbombbarrel>() : nullptr;
    if (!barrel || !p) return;
    x = p->x;
    y = p->y;
    depth = -p->y - 1;
    // Measured from the position just copied, so the arrow points from the player himself.
    image_angle = point_direction(x, y, barrel->x, barrel->y);
}

void objsipkanavodgo::draw() {
    const objplayer* p = first<objplayer>();
    // Checked again here, since the barrel or the player can be gone by the time of drawing.
    if (count<objbombbarrel>() == 0 || !p) return;
    if (gap_to<objbombbarrel>(*p) > arrow_hidden_within) draw_self();
}

namespace {
template <class B>
void stops_bullet(objdodvacettri&, B& bullet) {
    bullet.destroy_self();
}

// The parameter type objplayer limits the collision to the player; touched_by itself takes any
// instance.
void tent_touched(objgomenubox& tent, objplayer& player) { tent.touched_by(player); }

const Registrar<objdodvacettri> barrier("objdodvacettri", [](TypeBuilder<objdodvacettri>& t) {
    t.sprite("sprdodvacettri");
    for_each_kulka_type([&]<class B>() { t.collide(&stops_bullet<B>); });
});
const Registrar<objgomenubox> tent("objgomenubox", [](TypeBuilder<objgomenubox>& t) {
    t.sprite("sprgomenubox");
    t.collide(&tent_touched);
});
const Registrar<objsipkanavodgo> arrow("objsipkanavodgo",
                                       [](TypeBuilder<objsipkanavodgo>& t) { t.sprite("sprsipkanavodgo"); });
const Registrar<objquesttrigger> trigger("objquesttrigger", [](TypeBuilder<objquesttrigger>& t) {
    t.sprite("sprtutorialzone").visible(false);
});
const Registrar<objblocker21> blocker21("objblocker21", [](TypeBuilder<objblocker21>& t) {
    t.sprite("sprtutorialzone").visible(false);
});
const Registrar<objdiablocker> diablocker("objdiablocker", [](TypeBuilder<objdiablocker>& t) {
    t.sprite("sprtutorialzone").visible(false);
    // Each blocker needs its own step written in by name, since the default holds at none.
    t.var("dia", &objdiablocker::dia);
});
const Registrar<objnobuildzone> nobuild("objnobuildzone", [](TypeBuilder<objnobuildzone>& t) {
    t.sprite("sprtutorialzone").visible(false);
});
}  // namespace

}  // namespace cinder
