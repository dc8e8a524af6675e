/*
 * Answers each question from the instances in the world at the moment of the call, keeping no copy
 * of the answer.
 */
#include "game/play.hpp"

#include "platform/type_ref.hpp"
#include "platform/world.hpp"

namespace cinder::play {

namespace {
const TypeRef player_type("objplayer");
const TypeRef camp_player_type("objinmenuplayer");
}  // namespace

bool round_on() { return count(player_type) > 0; }
const Instance* player() { return first(player_type); }
bool in_camp() { return count(camp_player_type) > 0; }

}  // namespace cinder::play
