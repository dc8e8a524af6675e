/*
 * The base class animates both survivors and sorts them by depth; a nonzero `heawen` freezes them,
 * and the subclasses add just a name and a sprite.
 */
#include "story/objsurvivors.hpp"

#include <cmath>

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "story/storykit.hpp"

namespace cinder {

namespace {
constexpr double anim_speed = 0.6;
constexpr double first_frame = 3, frame_spread = 3;  // frame 3, 4 or 5
}  // namespace

void Survivor::create() {
    image_speed = anim_speed;
    image_index = first_frame + std::floor(random(frame_spread));
}

void Survivor::step() {
    scr_find_depth(*this);
    if (gs().heawen == 0) {
        // Set again each step, so the breathing resumes by itself once `heawen` is back at 0.
        image_speed = anim_speed;
    } else {
        speed = 0;
        image_speed = 0;
    }
}

void Survivor::draw_tagged(const char* tag) const { draw_name_tagged(*this, tag); }

namespace {
const Registrar<objjack> jack("objjack", [](TypeBuilder<objjack>& t) { t.sprite("sprjack"); });
const Registrar<objaldin> aldin("objaldin", [](TypeBuilder<objaldin>& t) { t.sprite("spraldin"); });
}  // namespace

}  // namespace cinder
