/*
 * Picks a bash sound by chained rolls: 1/3, then half of the remaining 2/3, else the rest.
 */
#include "defences/defencekit.hpp"

#include "game/sound.hpp"
#include "platform/random.hpp"

namespace cinder {

void play_crate_bash() {
    if (random(3) < 1)
        sound_play("so_cratebash1");
    else if (random(2) < 1)
        sound_play("so_cratebash2");
    else
        sound_play("so_cratebash3");
}

}  // namespace cinder
