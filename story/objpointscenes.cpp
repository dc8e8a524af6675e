/*
 * Registers the three waypoints through one template, hidden from view but with a sprite, which
 * gives them the box that gap tests measure to.
 */
#include "story/objpointscenes.hpp"

namespace cinder {

namespace {
template <class T>
void waypoint(TypeBuilder<T>& t) {
    t.sprite("sprscenepoint").visible(false);
}
const Registrar<objpointscene1> r1("objpointscene1", waypoint<objpointscene1>);
const Registrar<objpointscene2> r2("objpointscene2", waypoint<objpointscene2>);
const Registrar<objbardinpointscene1> r3("objbardinpointscene1", waypoint<objbardinpointscene1>);
}  // namespace

}  // namespace cinder
