// Scripts that objects of every subsystem call on themselves: shadows, depth by height on the screen, and the
// line-of-sight test that lets a zombie's bite past the barricades or not.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/instance.hpp"

namespace cinder {

// A black copy of the sprite flipped upside down about its origin and squashed to 70 %, at half opacity, then
// the instance as it is: a figure whose origin is at its feet casts its shadow down on the ground.
void scr_draw_shadow(const Instance& self);
// A black copy of the bullet 50 pixels lower at alpha 0.3, then the bullet.
void scr_draw_kulkashadow(const Instance& self);
// Depth -y: whatever stands lower on the screen is drawn in front.
void scr_find_depth(Instance& self);

// The push-apart rule: `self` moves k px away from `partner` on each axis on which their positions differ,
// comparing the positions as they stand now (after any push made earlier in the same step).
inline void push_apart(Instance& self, const Instance& partner, double k) {
    // Both moves are worked out and one is chosen by masks, with no branch: in a crowd, which side a partner
    // lies on is a toss-up that no branch predicts.
    auto pushed = [k](double own, double other) {
        const uint64_t more = 0 - uint64_t(own > other), less = 0 - uint64_t(own < other);
        return std::bit_cast<double>((std::bit_cast<uint64_t>(own + k) & more) |
                                     (std::bit_cast<uint64_t>(own - k) & less) |
                                     (std::bit_cast<uint64_t>(own) & ~(more | less)));
    };
    self.x = pushed(self.x, partner.x);
    self.y = pushed(self.y, partner.y);
}
// Depth -y + 9999: under everything in any room under 9999 pixels high, mines among themselves by y.
void scr_findminedepth(Instance& self);

// True when the straight segment from the caller to the player touches no barricade's shape.
bool no_barricade_to_player(const Instance& self);

// Sets the caller's bite-permission flag to 1 when no barricade lies on the line to the player, and leaves
// it as it was otherwise (the callers clear it just before).
template <class Flag>
void scr_collisionline(const Instance& self, Flag& muzuzranit) {
    if (no_barricade_to_player(self)) muzuzranit = 1;
}

}  // namespace cinder
