/*
 * Creating the figure also makes the building zone at the same spot; neither keeps a pointer to
 * the other, and only the figure runs a step here, for its depth.
 */
#include "defences/objfortressplayer.hpp"

#include "game/scripts.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double figure_anim = 0.6;
constexpr double zone_scale = 1.1;
constexpr double zone_depth = 900000;  // on the ground, under the figure and the pieces
}  // namespace

void objfortressplayer::create() {
    instance_create<objzonastaveni>(x, y);
    image_speed = figure_anim;
}

void objfortressplayer::step() { scr_find_depth(*this); }

void objfortressplayer::draw() { scr_draw_shadow(*this); }

// At 1.1 on both axes the zone reaches a tenth further from its origin than the bare sprite.
void objzonastaveni::create() { image_xscale = image_yscale = zone_scale; }

namespace {
const Registrar<objfortressplayer> figure("objfortressplayer", [](TypeBuilder<objfortressplayer>& t) {
    t.sprite("playerstand270b").preloads("objzonastaveni");
});
const Registrar<objzonastaveni> zone("objzonastaveni", [](TypeBuilder<objzonastaveni>& t) {
    t.sprite("sprzonastaveni").depth(zone_depth);
});
}  // namespace

}  // namespace cinder
