/*
 * Runs a sprint off one number, the banner's alpha: create() starts it near nothing and marks the
 * player as sprinting, step() takes it up and down again, and once it is under the lower limit the
 * instance destroys itself, whereupon destroy() clears the player's flag. The alpha is both look
 * and clock, so changing a rate or a limit also changes how long the sprint lasts.
 */
#include "player/objsprintingbg.hpp"

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.01;
constexpr double rise_below = 0.75, rise_by = 0.01;
constexpr double fall_above = 0.73;  // the peak: from here it only falls
constexpr double slow_above = 0.53, slow_by = 0.0015;
// Overlaps the slow band: between 0.53 and 0.54 both falls apply, so no falling alpha is left
// without one.
constexpr double quick_below = 0.54, quick_by = 0.01;
constexpr double gone_below = 0.01;

constexpr double strip_dx = -1, strip_dy = 353, strip_w = 360, strip_h = 70;
constexpr double text_shown_above = 0.25;
constexpr double text_dx = 175, text_dy = 373;
constexpr double icon_dx = 50, icon_dy = 388;
constexpr const char* icon_sprite = "sprsprintingicon";
}  // namespace

void objsprintingbg::create() {
    gs().lastsprints += 1;
    image_alpha = start_alpha;
    falling = 0;
    sound_play("so_cdsrestored");
    if (objplayer* p = first<objplayer>()) p->sprinting = 1;
}

void objsprintingbg::step() {
    if (gs().heawen != 0) return;
    if (falling == 0 && image_alpha < rise_below) image_alpha += rise_by;
    // Ends the rise at about 0.74, before rise_below is reached; the slow fall begins in the same
    // step.
    if (image_alpha > fall_above) falling = 1;
    if (falling == 1 && image_alpha > slow_above) image_alpha -= slow_by;
    if (falling == 1 && image_alpha < quick_below) image_alpha -= quick_by;
    // Comes after the rise, so the starting 0.01 has grown to 0.02 by the first check.
    if (image_alpha < gone_below) destroy_self();
}

void objsprintingbg::destroy() {
    if (objplayer* p = first<objplayer>()) p->sprinting = 0;
}

void objsprintingbg::draw() {
    if (gs().heawen != 0) return;
    const Vec2 c = world().view_corner();
    draw_sprite_stretched_ext("newsprintingbg", 0, c.x + strip_dx, c.y + strip_dy, strip_w, strip_h, untinted,
                              image_alpha);
    // The words and icon are drawn opaque, so they vanish at once here while the strip fades on.
    if (image_alpha <= text_shown_above) return;
    DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_font(Font::fontlist);
    draw_set_color(white);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_text(c.x + text_dx, c.y + text_dy, "Sprinting!");
    draw_sprite(icon_sprite, 0, c.x + icon_dx, c.y + icon_dy);
}

const Registrar<objsprintingbg> registered("objsprintingbg", [](TypeBuilder<objsprintingbg>& t) {
    t.depth(sprint_banner_depth);
    t.var("falling", &objsprintingbg::falling);
});

}  // namespace cinder
