/*
 * Each row of `wild_exits` becomes its own type: the index N picks the name at registration and
 * the values written on touch. Index 0 registers objteleroom1to2, whose touch sets `dialog` to 250
 * and opens wildroom2.
 */
#include "story/objteleroom.hpp"

#include <utility>

#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

template <int N>
void objteleroom<N>::touch_player(objplayer&) {
    const WildExit& e = wild_exits[N];
    GameState& g = gs();
    g.dialog = e.code;
    g.typstromu = e.typstromu;
    g.chosenmap = e.chosenmap;
    g.heawen = 0;
    room_goto(e.to);
}

namespace {
template <int N>
void register_exit() {
    // Static, so each N keeps one registrar that outlives the call.
    static const Registrar<objteleroom<N>> registered(wild_exits[N].type, [](TypeBuilder<objteleroom<N>>& t) {
        t.sprite("sprwildexit").depth(exit_depth);
        t.collide(&objteleroom<N>::touch_player);
    });
}

template <size_t... N>
bool register_exits(std::index_sequence<N...>) {
    (register_exit<static_cast<int>(N)>(), ...);
    // The value is just something to initialise a constant with; doing so runs the registrations.
    return true;
}

const bool registered = register_exits(std::make_index_sequence<wild_exits.size()>());
}  // namespace

}  // namespace cinder
