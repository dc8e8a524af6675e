#include "story/objsurvivors.hpp"

#include <cmath>

#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"

namespace cinder {

namespace {
constexpr double anim_speed = 0.6;
constexpr double first_frame = 3, frame_spread = 3;  // frame 3, 4 or 5
constexpr double name_dy = -95;
}  // namespace

void Survivor::create() {
    image_speed = anim_speed;
    image_index = first_frame + std::floor(random(frame_spread));
}

void Survivor::step() {
    scr_find_depth(*this);
    if (gs().heawen == 0) {
        image_speed = anim_speed;
    } else {
        speed = 0;
        image_speed = 0;
    }
}

void Survivor::draw_tagged(const char* tag) const {
    scr_draw_shadow(*this);
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_color(white);
    draw_set_font(Font::fontname);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_text(x, y + name_dy, tag);
}

namespace {
const Registrar<objjack> jack("objjack", [](TypeBuilder<objjack>& t) { t.sprite("sprjack"); });
const Registrar<objaldin> aldin("objaldin", [](TypeBuilder<objaldin>& t) { t.sprite("spraldin"); });
}  // namespace

}  // namespace cinder
