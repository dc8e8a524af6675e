/*
 * Builds a tree from the global tree kind and holds two helpers that other scenery shares: the
 * frame roll and the quality-dependent shadow. `create` rolls the size first, then lets the kind
 * swap the sheet, enlarge the tree and pick a frame, and mirrors it last.
 */
#include "scenery/objstrom.hpp"

#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double scale_min = 1.1, scale_spread = 0.3;
constexpr double kind1_scale_bonus = 0.3, kind2_scale_bonus = 0.15;
constexpr double high_shadows = 2;
}  // namespace

int tree_variant(int frames) {
    int frame = 0;
    // With 4 frames, frame 0 survives with chance 1/2 * 2/3 * 3/4 = 1/4. With one frame or fewer
    // nothing is rolled and the result is 0.
    for (int k = 1; k < frames; ++k)
        if (random(k + 1) < 1) frame = k;
    return frame;
}

void draw_shadow_at_high_quality(const Instance& self) {
    if (gs().shadowsq == high_shadows)
        scr_draw_shadow(self);
    else
        self.draw_self();
}

void objstrom::create() {
    image_speed = 0;
    image_xscale = image_yscale = scale_min + random(scale_spread);
    const double kind = gs().typstromu;
    // `kind` is a double, which a switch can't take. The chain lets through exact whole kinds, so
    // 1.5 goes to the default instead of being cut down to 1.
    switch (kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 2 : kind == 3 ? 3 : -1) {
        case 0:
            set_sprite("strom");
            image_index = 0;
            break;
        case 1:
            set_sprite("strom2");
            // Reads the x scale for both axes, which works while it is still positive; mirroring
            // therefore waits until after the switch. Kind 1 ends between 1.4 and 1.7, kind 2
            // between 1.25 and 1.55.
            image_xscale = image_yscale = image_xscale + kind1_scale_bonus;
            image_index = tree_variant(4);
            break;
        case 2:
            set_sprite("strom3");
            image_index = tree_variant(2);
            image_xscale = image_yscale = image_xscale + kind2_scale_bonus;
            break;
        case 3:
            set_sprite("strom4");
            image_index = tree_variant(3);
            break;
        default:
            break;  // the sprite and frame the room gave it
    }
    if (random(2) < 1) image_xscale = -image_xscale;
    scr_find_depth(*this);
}

void objstrom::draw() { draw_shadow_at_high_quality(*this); }

namespace {
const Registrar<objstrom> registered("objstrom", [](TypeBuilder<objstrom>& t) { t.sprite("strom").solid(); });
}  // namespace

}  // namespace cinder
