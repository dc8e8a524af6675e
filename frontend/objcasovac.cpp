#include "frontend/objcasovac.hpp"

#include "game/gamestate.hpp"
#include "game/play.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double steps_per_second = 30;
constexpr double per_carry = 60;  // seconds to a minute, minutes to an hour
}  // namespace

void objcasovac::create() {
    GameState& g = gs();
    g.sekunda = 0;
    g.lastsekunda = 0;
    tikej = 0;
}

// No pause test: both clocks run while the game is paused. A carry takes 60 off, once a unit a step.
void objcasovac::step() {
    GameState& g = gs();
    g.sekunda += 1;
    if (play::round_on()) g.lastsekunda += 1;
    if (g.lastsekunda >= steps_per_second) {
        g.lasts += 1;
        g.lastsekunda = 0;
    }
    if (g.lasts >= per_carry) {
        g.lastm += 1;
        g.lasts -= per_carry;
    }
    if (g.lastm >= per_carry) {
        g.lasth += 1;
        g.lastm -= per_carry;
    }
    if (g.sekunda >= steps_per_second) {
        g.s += 1;
        g.sekunda = 0;
        if (tikej == 1) sound_play("so_timertick");
    }
    if (g.s >= per_carry) {
        g.m += 1;
        g.s -= per_carry;
    }
    if (g.m >= per_carry) {
        g.h += 1;
        g.m -= per_carry;
    }
}

namespace {
const Registrar<objcasovac> registered("objcasovac", [](TypeBuilder<objcasovac>& t) {
    t.visible(false);
    t.var("tikej", &objcasovac::tikej);
});
}  // namespace

}  // namespace cinder
