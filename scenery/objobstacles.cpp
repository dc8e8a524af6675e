// Obstacles and the barrier wall: placed in the rooms, solid, with no behaviour of their own; the player, the
// undead and the building keys meet them through their own collision handlers. Bullets fly through them.
#include "scenery/objobstacles.hpp"

#include "platform/world.hpp"

namespace cinder {

namespace {
template <class T>
void solid_obstacle(TypeBuilder<T>& t, const char* sprite) {
    t.sprite(sprite);
    t.solid();
}
const Registrar<objobstacle1> reg1("objobstacle1", [](auto& t) { solid_obstacle(t, "sprrocks"); });
const Registrar<objobstacle2> reg2("objobstacle2", [](auto& t) { solid_obstacle(t, "sprwreckedcart"); });
const Registrar<objobstacle3> reg3("objobstacle3", [](auto& t) { solid_obstacle(t, "sprlogpile"); });
const Registrar<objobstacle4> reg4("objobstacle4", [](auto& t) { solid_obstacle(t, "sprcrates"); });
const Registrar<objobstacle5> reg5("objobstacle5", [](auto& t) { solid_obstacle(t, "sprfence"); });
const Registrar<objbarrier> reg6("objbarrier", [](auto& t) { solid_obstacle(t, "sprbarrier"); });
}  // namespace

}  // namespace cinder
