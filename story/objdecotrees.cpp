/*
 * Gives the decorative trees one shared `create` and `draw`, steered by a small `Look` record per
 * type. Each constructor hands its record to `decotree`, which keeps a reference, so the records
 * must outlive the trees, as these file-level constants do.
 */
#include "story/objdecotrees.hpp"

#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {

namespace {
// A null sheet keeps the type's own sprite, and the variant count is then not read.
const decotree::Look newchar_look{nullptr, 1, 0, 0.25};
const decotree::Look died2_look{"strom2", 4, 0, 0.25};
const decotree::Look died3_look{"strom3", 2, 0, 0.25};
const decotree::Look died4_look{"strom4", 3, 0, 0.25};
const decotree::Look scene_look{nullptr, 1, 0.1, 0.3};
}  // namespace

objnewchartree::objnewchartree() : decotree(newchar_look) {}
objdied2tree::objdied2tree() : decotree(died2_look) {}
objdied3tree::objdied3tree() : decotree(died3_look) {}
objdied4tree::objdied4tree() : decotree(died4_look) {}
objscenedeadtree::objscenedeadtree() : decotree(scene_look) {}

void decotree::create() {
    scr_find_depth(*this);
    if (look_.sheet) {
        set_sprite(look_.sheet);
        image_speed = 0;
        image_index = tree_variant(look_.variants);
    }
    // Each axis has its own roll, so width and height differ. For the scene tree a roll of 0.2
    // adds 0.1 + 0.2, taking a scale of 1 to 1.3.
    image_xscale += look_.grow_min + random(look_.grow_spread);
    image_yscale += look_.grow_min + random(look_.grow_spread);
    // Mirrored after growing: added to a scale of -1, the growth would shrink the tree instead.
    if (random(2) < 1) image_xscale = -image_xscale;
}

void decotree::draw() { scr_draw_shadow(*this); }

namespace {
const Registrar<objnewchartree> newchar("objnewchartree",
                                        [](TypeBuilder<objnewchartree>& t) { t.sprite("sprnewchartree"); });
const Registrar<objdied2tree> died2("objdied2tree", [](TypeBuilder<objdied2tree>& t) { t.sprite("strom2"); });
const Registrar<objdied3tree> died3("objdied3tree", [](TypeBuilder<objdied3tree>& t) { t.sprite("strom3"); });
const Registrar<objdied4tree> died4("objdied4tree", [](TypeBuilder<objdied4tree>& t) { t.sprite("strom4"); });
const Registrar<objscenedeadtree> scene("objscenedeadtree", [](TypeBuilder<objscenedeadtree>& t) {
    t.sprite("sprscenedeadtree");
});
}  // namespace

}  // namespace cinder
