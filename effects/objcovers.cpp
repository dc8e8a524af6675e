/*
 * Lays a black sprite over the view and changes its alpha step by step, up in one type and down in
 * the other. Both pin themselves to the view's corner at creation and again in each step, so
 * scrolling does not uncover an edge.
 */
#include "effects/objcovers.hpp"

#include "platform/world.hpp"

namespace cinder {

namespace {
// The cover's corner stays this far above and left of the view's; its sprite times its scale hides the view.
constexpr double margin = 250;
constexpr double to_black_scale = 80, to_black_step = 0.02, to_black_until = 0.99;
constexpr double from_black_scale = 100, from_black_step = 0.05;
constexpr double gone_alpha = 0.01;

void follow_view(Instance& cover) { cover.keep_at_view_corner(-margin, -margin); }
}  // namespace

void objdeadzatemneni::create() {
    image_xscale = image_yscale = to_black_scale;
    follow_view(*this);
    image_alpha = 0;
}

void objdeadzatemneni::step() {
    follow_view(*this);
    if (image_alpha < to_black_until) image_alpha += to_black_step;
    // Tested after the rise: the first step has already brought alpha to 0.02, so the cover
    // survives its start at 0.
    if (image_alpha < gone_alpha) destroy_self();
}

// Leaves image_alpha alone: the fade of 20 steps at 0.05 counts on a start at 1.
void objzatemnovac::create() {
    image_xscale = image_yscale = from_black_scale;
    follow_view(*this);
}

void objzatemnovac::step() {
    follow_view(*this);
    if (image_alpha > 0) image_alpha -= from_black_step;
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objdeadzatemneni> reg_to_black("objdeadzatemneni", [](TypeBuilder<objdeadzatemneni>& t) {
    t.sprite("sprblackcover").depth(cover_depth);
});
const Registrar<objzatemnovac> reg_from_black("objzatemnovac", [](TypeBuilder<objzatemnovac>& t) {
    t.sprite("sprblackcover").depth(cover_depth);
});
}  // namespace

}  // namespace cinder
