// The player keeps out of the scenery by pushing himself off what he touches; the partners take no part.
#include "player/objplayer.hpp"
#include "story/objobstacles.hpp"

namespace cinder {

namespace {
constexpr double scenery_push = 6;  // obstacles and the barrier wall
}  // namespace

void objplayer::push_off(const Instance& partner, double k) {
    // Each axis compares the positions as they stand now, after any push made earlier in the same step.
    if (x > partner.x) x += k;
    else if (x < partner.x) x -= k;
    if (y > partner.y) y += k;
    else if (y < partner.y) y -= k;
}

namespace {
template <class Partner>
void push_off_scenery(objplayer& self, Partner& other) {
    self.push_off(other, scenery_push);
}
}  // namespace

void register_player_collisions(TypeBuilder<objplayer>& t) {
    t.collide(&push_off_scenery<objobstacle1>);
    t.collide(&push_off_scenery<objobstacle2>);
    t.collide(&push_off_scenery<objobstacle3>);
    t.collide(&push_off_scenery<objobstacle4>);
    t.collide(&push_off_scenery<objobstacle5>);
    t.collide(&push_off_scenery<objbarrier>);
}

}  // namespace cinder
