/*
 * Sets the mark's depth once, plays its animation at speed 0.6 and destroys it when the animation
 * first ends, so no timer is needed.
 */
#include "enemies/objgothere.hpp"

#include "game/scripts.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double mark_anim = 0.6;
}  // namespace

void objgothere::create() {
    scr_find_depth(*this);
    image_speed = mark_anim;
}

void objgothere::animation_end() { destroy_self(); }

namespace {
const Registrar<objgothere> registered("objgothere", [](TypeBuilder<objgothere>& t) { t.sprite("gothere"); });
}  // namespace

}  // namespace cinder
