// Obstacles and the barrier wall: placed in the rooms, solid, with no behaviour of their own; the player, the
// undead and the building keys meet them through their own collision handlers. Bullets fly through them.
#include "platform/world.hpp"

namespace cinder {

// A room picks the look of each obstacle by its frame (one per map) through the placed instance's image_index.
class obstaclebase : public Instance {
public:
    void create() override {
        image_speed = 0;
        depth = -y;  // stands in the field: lower on the screen is in front
    }
};

class objobstacle1 : public obstaclebase {};  // rocks
class objobstacle2 : public obstaclebase {};  // a wrecked cart
class objobstacle3 : public obstaclebase {};  // a log pile
class objobstacle4 : public obstaclebase {};  // crates
class objobstacle5 : public obstaclebase {};  // a fence segment
class objbarrier : public obstaclebase {};    // a stretch of wall; "sprbarrierv" runs north-south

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
