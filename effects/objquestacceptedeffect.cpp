/*
 * Starts a turned burst, then on each step widens it, thins it, puts it back at its place in the
 * view and removes it once it has faded.
 */
#include "effects/objquestacceptedeffect.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.55;
constexpr double scale_min = 2.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5;
constexpr double view_x = 50, view_y = 250;  // from the view's top-left corner
constexpr double grow = 2.6, fade = 0.07;
constexpr double gone_alpha = 0.01;
}  // namespace

void objquestacceptedeffect::keep_place() { keep_at_view_corner(view_x, view_y); }

void objquestacceptedeffect::create() {
    start_turned(*this, start_alpha, scale_min, scale_spread, frame_speed);
    keep_place();
}

void objquestacceptedeffect::step() {
    image_xscale += grow;
    image_yscale = image_xscale;
    image_alpha -= fade;
    // Repeated every step because the view can move; placed in create() alone, the ring would stay
    // behind in the room.
    keep_place();
    // 0.55 less seven fades of 0.07 leaves 0.06; the eighth gives -0.01 and ends it.
    if (image_alpha < gone_alpha) destroy_self();
}

namespace {
const Registrar<objquestacceptedeffect> registered("objquestacceptedeffect",
                                                   [](TypeBuilder<objquestacceptedeffect>& t) {
                                                       t.sprite("sprquestacceptedeffect").depth(burst_depth);
                                                   });
}  // namespace

}  // namespace cinder
