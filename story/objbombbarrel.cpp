/*
 * Turns a bullet hit into the tutorial's explosion. The collision handler calls `set_off`, which
 * flags the training zombies and then destroys the barrel; `destroy` adds the blast, dust and
 * sound.
 */
#include "story/objbombbarrel.hpp"

#include "effects/objdirtsplash.hpp"
#include "effects/objminaboom.hpp"
#include "effects/objminalight.hpp"
#include "enemies/objstationaryzombies.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "story/objtutorialprops.hpp"

namespace cinder {

namespace {
constexpr int blast_dust = 15;
constexpr double blast_reach = 60;
}  // namespace

void objbombbarrel::step() { scr_find_depth(*this); }

void objbombbarrel::draw() { scr_draw_shadow(*this); }

void objbombbarrel::set_off() {
    each<objtrainzombie>([](objtrainzombie& z) { z.cyklus = 1; });
    destroy_self();
}

void objbombbarrel::destroy() {
    // A barrel overlapping a no-build zone goes without blast or sound; the zombies were already
    // flagged in `set_off`.
    if (count<objnobuildzone>() > 0 && world().place_meeting(*this, x, y, type_id<objnobuildzone>())) return;
    instance_create<objminaboom>(x, y);
    instance_create<objminalight>(x, y);
    for (int k = 0; k < blast_dust; ++k) {
        // Rolls 0 to 120 and shifts by 60, so dust falls in a square around the barrel: a roll of
        // 90 lands at x + 30.
        const double dx = random(2 * blast_reach);
        const double dy = random(2 * blast_reach);
        instance_create<objdirtsplash>(x - blast_reach + dx, y - blast_reach + dy);
    }
    sound_play("so_landmineexplosion");
}

namespace {
template <class B>
void bullet_hits(objbombbarrel& self, B&) {
    self.set_off();  // the bullet is left to fly on
}

const Registrar<objbombbarrel> registered("objbombbarrel", [](TypeBuilder<objbombbarrel>& t) {
    t.sprite("sprbombbarrel");
    // Registers one collision handler for each bullet type.
    for_each_kulka_type([&]<class B>() { t.collide(&bullet_hits<B>); });
});
}  // namespace

}  // namespace cinder
