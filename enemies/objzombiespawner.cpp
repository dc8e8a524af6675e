#include "enemies/objzombiespawner.hpp"

#include "enemies/enemykit.hpp"
#include "enemies/objpesak.hpp"
#include "enemies/objwavescontrol.hpp"
#include "enemies/objzombie.hpp"
#include "game/gamestate.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double release_after = 30;  // plus above this lets the next zombie out
constexpr double spread = 100, offset = 50;
constexpr double soldier_roll_at = 290;  // the director's pauza ten steps into a break
constexpr int most_soldiers = 4;
constexpr double soldier_die = 3;
}  // namespace

void objzombiespawner::create() { plus = 0; }

void objzombiespawner::step() {
    GameState& g = gs();
    const objwavescontrol* director = first<objwavescontrol>();
    if (!director) {
        // A hand-made room may forget the director: the first spawner says so at its first step, and none
        // releases anything.
        if (!told_ && world().first(type_id<objzombiespawner>()) == this)
            debug_log("room " + room_name() + ": zombie spawners but no objwavescontrol, so no zombies come");
        told_ = true;
        return;
    }
    const bool running = g.heawen == 0;
    if (g.enemiesspawned < g.vlnaenemies && plus > release_after && running) {
        const double dx = random(spread);
        const double dy = random(spread);
        instance_create<objzombie>(x - offset + dx, y - offset + dy);
        g.enemiesspawned += 1;
        plus = 0;
    }
    if (!running) return;
    plus += 1;
    if (director->pauza == soldier_roll_at && count<objpesak>() < most_soldiers && die(soldier_die))
        instance_create<objpesak>(x, y);
}

namespace {
const Registrar<objzombiespawner> registered("objzombiespawner", [](TypeBuilder<objzombiespawner>& t) {
    t.visible(false).preloads("objzombie", "objpesak");
    t.var("plus", &objzombiespawner::plus);
});
}  // namespace

}  // namespace cinder
