#include "frontend/objlogotext.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double line_x = 640, line_y = 435;
constexpr double fade_in_after = 15, fade_in = 0.02;  // visible from step 16, opaque from step 65
constexpr double widen_after = 26, widen = 1.58, widest = 76.6;
}  // namespace

void objwhitepixel::create() {
    x = line_x;
    y = line_y;
    timer = 0;
    image_alpha = 0;
}

void objwhitepixel::step() {
    timer += 1;
    if (timer > fade_in_after) image_alpha += fade_in;  // runs on past 1; drawing clamps it
    // Stops at 76.84, not 76.6 (kept as designed).
    if (timer > widen_after && image_xscale < widest) image_xscale += widen;
}

namespace {
const Registrar<objwhitepixel> registered("objwhitepixel", [](TypeBuilder<objwhitepixel>& t) {
    t.sprite("sprwhitepixel").depth(logo_line_depth);
    t.var("timer", &objwhitepixel::timer);
});
}  // namespace

}  // namespace cinder
