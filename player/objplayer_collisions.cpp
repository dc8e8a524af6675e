// The player keeps out of the scenery by pushing himself off what he touches; the partners take no part.
#include "enemies/objzombie.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "story/objobstacles.hpp"
#include "story/objprops.hpp"
#include "story/objstrom.hpp"
#include "story/objtorch.hpp"

namespace cinder {

namespace {
constexpr double scenery_push = 6;  // obstacles, the barrier wall, trees, solid props and torches
constexpr double zombie_push = 5;
}  // namespace

void objplayer::push_off(const Instance& partner, double k) {
    // Each axis compares the positions as they stand now, after any push made earlier in the same step.
    if (x > partner.x)
        x += k;
    else if (x < partner.x)
        x -= k;
    if (y > partner.y)
        y += k;
    else if (y < partner.y)
        y -= k;
}

namespace {
template <class Partner>
void push_off_scenery(objplayer& self, Partner& other) {
    self.push_off(other, scenery_push);
}

// Once his death has begun the living zombies no longer move him.
void push_off_zombie(objplayer& self, objzombie& zombie) {
    if (count(player_death_type) == 0) self.push_off(zombie, zombie_push);
}
}  // namespace

void register_player_collisions(TypeBuilder<objplayer>& t) {
    t.collide(&push_off_scenery<objobstacle1>);
    t.collide(&push_off_scenery<objobstacle2>);
    t.collide(&push_off_scenery<objobstacle3>);
    t.collide(&push_off_scenery<objobstacle4>);
    t.collide(&push_off_scenery<objobstacle5>);
    t.collide(&push_off_scenery<objbarrier>);
    t.collide(&push_off_scenery<objstrom>);
    t.collide(&push_off_scenery<objdesertprop1>);
    t.collide(&push_off_scenery<objprop1>);
    t.collide(&push_off_scenery<objprop2>);
    t.collide(&push_off_scenery<objtorch>);
    t.collide(&push_off_zombie);
}

}  // namespace cinder
