/*
 * Drives the wave cycle through the shared game state: create() opens wave 1, the spawners raise
 * enemiesspawned with each zombie they release, and step() counts pauza down while the wave is
 * cleared. The spawners also read pauza to time their foot soldiers, so it must fall by exactly
 * one a step.
 */
#include "enemies/objwavescontrol.hpp"

#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double first_wave = 1, first_quota = 3;
constexpr double break_steps = 300;
constexpr double quota_growth = 2;
constexpr double steeper_after = 5;  // from the wave after this one each wave adds one more
}  // namespace

double wave_quota(int wave) {
    double q = first_quota;
    // Wave 5 gives 3 + 4 * 2 = 11 and wave 6 gives 14. step() grows vlnaenemies by the same rule,
    // so change both together.
    for (int v = 2; v <= wave; ++v) q += quota_growth + (v > steeper_after ? 1 : 0);
    return q;
}

void objwavescontrol::create() {
    GameState& g = gs();
    g.vlna = first_wave;
    g.vlnaenemies = first_quota;
    g.enemiesspawned = 0;
    pauza = break_steps;
}

void objwavescontrol::step() {
    GameState& g = gs();
    if (g.vlna > g.lastwavessurvived) g.lastwavessurvived = g.vlna;  // also while paused
    const bool in_break = count<objzombie>() == 0 && g.enemiesspawned >= g.vlnaenemies && g.heawen == 0;
    if (!in_break) return;
    pauza -= 1;
    if (pauza < 1) {
        // Zeroing the count ends the break and lets the spawners release again.
        g.enemiesspawned = 0;
        g.vlna += 1;
        g.vlnaenemies += quota_growth;
        // Tested after the raise, so the move from wave 5 to 6 already adds three.
        if (g.vlna > steeper_after) g.vlnaenemies += 1;
        pauza = break_steps;
        sound_play("so_nextwave");
    }
}

namespace {
const Registrar<objwavescontrol> registered("objwavescontrol", [](TypeBuilder<objwavescontrol>& t) {
    t.visible(false);
    t.var("pauza", &objwavescontrol::pauza);
});
}  // namespace

}  // namespace cinder
