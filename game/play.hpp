// A read-only view of play, for the units that only ask whether a round is on, where the player is and
// whether the camp shows: they need not include the player's unit or anything that writes the game's state.
#pragma once

#include "platform/instance.hpp"

namespace cinder::play {

// A round is on: the player is in the room (the waves, the wild, a dungeon, the story's fight).
bool round_on();
// The player while a round is on, to read; nothing otherwise.
const Instance* player();
// The camp shows: its standing player is in the room.
bool in_camp();

}  // namespace cinder::play
