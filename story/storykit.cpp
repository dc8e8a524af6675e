/*
 * Draws the shadow under the caller's own draw settings, then sets up the text state for the name
 * and lets the guard put the old state back on return.
 */
#include "story/storykit.hpp"

#include "game/colours.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"

namespace cinder {

namespace {
constexpr double name_dy = -95;
}  // namespace

void draw_name_tagged(const Instance& self, const char* name) {
    scr_draw_shadow(self);
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_color(white);
    draw_set_font(Font::fontname);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_text(self.x, self.y + name_dy, name);
}

}  // namespace cinder
