#include "effects/objbloodbox.hpp"

#include "game/depths.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.1;
constexpr double cover_scale = 80;   // the small box stretched over the view and its surroundings
constexpr double view_margin = 250;  // its top-left corner sits this far left of and above the view's
constexpr double fade = 0.01;
constexpr double gone_alpha = 0.01;
}  // namespace

void objbloodbox::cover_view() { keep_at_view_corner(-view_margin, -view_margin); }

void objbloodbox::create() {
    image_alpha = start_alpha;
    image_xscale = image_yscale = cover_scale;
    cover_view();
}

void objbloodbox::step() {
    cover_view();
    if (image_alpha > 0) image_alpha -= fade;
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objbloodbox> registered("objbloodbox", [](TypeBuilder<objbloodbox>& t) {
    t.sprite("sprbloodbox").depth(hurt_flash_depth);
});
}  // namespace

}  // namespace cinder
