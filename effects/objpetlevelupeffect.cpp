/*
 * Starts a turned, half-transparent burst in create(), pins it to the menu card and leaves each
 * later step to grow_and_fade, which spreads and thins it by the two rates set below.
 */
#include "effects/objpetlevelupeffect.hpp"

#include "effects/effectkit.hpp"
#include "game/depths.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.55;
constexpr double scale_min = 2.5, scale_spread = 0.5;
constexpr double frame_speed = 1.5;
constexpr double card_x = 910, card_y = 352;  // the card of the pet and tower menus, in room coordinates
constexpr double grow = 1.3, fade = 0.07;
}  // namespace

void objpetlevelupeffect::create() {
    start_turned(*this, start_alpha, scale_min, scale_spread, frame_speed);
    // Replaces whatever position the creator passed, so the burst lands on the card from anywhere.
    x = card_x;
    y = card_y;
}

void objpetlevelupeffect::step() { grow_and_fade(*this, grow, fade); }

namespace {
const Registrar<objpetlevelupeffect> registered("objpetlevelupeffect",
                                                [](TypeBuilder<objpetlevelupeffect>& t) {
                                                    t.sprite("sprpetlevelupeffect").depth(burst_depth);
                                                });
}  // namespace

}  // namespace cinder
