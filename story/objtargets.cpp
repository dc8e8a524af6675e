/*
 * A bullet that meets the counting target goes through bullet_hits to hit_by, which may add to the
 * dialog player's `zasazen`, throws up dust and destroys the bullet. The other target registers no
 * collision.
 */
#include "story/objtargets.hpp"

#include "effects/objdirtsplash.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "story/objdialogplayer.hpp"

namespace cinder {

namespace {
constexpr double counting_step = 21;
constexpr double counts_beyond = 180;  // a hit counts only from farther than this, edge to edge
constexpr int hit_dust = 2;
constexpr double dust_dx = -10, dust_w = 20, dust_dy = -40, dust_h = 10;
}  // namespace

void objterc270::step() { scr_find_depth(*this); }

void objterc270::draw() { scr_draw_shadow(*this); }

void objterc270::hit_by(Instance& bullet) {
    // The gap runs to where the player stands at the moment of the hit, not where he fired. At
    // exactly 180 nothing is counted.
    if (gs().dialog == counting_step && gap_to<objplayer>(*this) > counts_beyond)
        if (objdialogplayer* c = first<objdialogplayer>()) c->zasazen += 1;
    for (int k = 0; k < hit_dust; ++k) {
        // Two named draws fix the order, x before y; as arguments of one call their order would be
        // left to the compiler.
        const double dx = random(dust_w);
        const double dy = random(dust_h);
        instance_create<objdirtsplash>(x + dust_dx + dx, y + dust_dy + dy);
    }
    bullet.destroy_self();
}

void objterc315::step() { scr_find_depth(*this); }

void objterc315::draw() { scr_draw_shadow(*this); }

namespace {
template <class B>
void bullet_hits(objterc270& self, B& bullet) {
    self.hit_by(bullet);
}

const Registrar<objterc270> counting("objterc270", [](TypeBuilder<objterc270>& t) {
    t.sprite("sprterc270");
    for_each_kulka_type([&]<class B>() { t.collide(&bullet_hits<B>); });
});
const Registrar<objterc315> scenery("objterc315", [](TypeBuilder<objterc315>& t) { t.sprite("sprterc315"); });
}  // namespace

}  // namespace cinder
