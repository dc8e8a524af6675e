#include "player/objpausepanel.hpp"

#include "effects/objpausepart.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double start_alpha = 0.01;
constexpr double gone_below = 0.01;

// Buttons: 0.15 down a step once the game runs, 0.04 up while below 1: up in 25 steps, gone in 9.
constexpr double button_fall = 0.15, button_rise = 0.04, button_full = 1;
constexpr double continue_x = 640, continue_y = 320, giveup_x = 640, giveup_y = 400;

// Darkening: 0.08 down a step once the game runs, 0.04 up while below 0.5, from 250 px above and left: up to
// 0.53 in 13 steps, gone 13 steps after the pause.
constexpr double dark_fall = 0.08, dark_rise = 0.04, dark_full = 0.5;
constexpr double dark_margin = 250, dark_scale = 100;

// The pause particles the continue button keeps in the view.
constexpr int motes_max = 75, smoke_max = 20;
constexpr double strip_left = -10, strip_w = 1300, strip_below = 30, strip_h = 30;
constexpr double wide_margin = 50, wide_w = 1380, wide_h = 820;

// The panels, at the button's alpha, from the button's centre.
struct Panel {
    double dx, dy, w, h;
};
constexpr Panel backdrop{-800, -400, 1641, 1300}, title_panel{-160, -410, 320, 195},
    button_panel{-170, -60, 340, 195};
constexpr double title_x = 640, title_y = 30;
}  // namespace

void PauseButton::create() {
    MenuButton::create();
    image_alpha = start_alpha;
}

bool PauseButton::keep_and_fade(double view_x, double view_y) {
    const Vec2 c = world().view_corner();
    x = c.x + view_x;
    y = c.y + view_y;
    if (gs().heawen == 0) image_alpha -= button_fall;
    if (image_alpha < gone_below) {
        destroy_self();
        return false;
    }
    if (image_alpha < button_full) image_alpha += button_rise;
    return true;
}

objingamecontinuebutton::objingamecontinuebutton() { label = "continue"; }

void objingamecontinuebutton::create() {
    PauseButton::create();
    gs().lastpauses += 1;
    const Vec2 c = world().view_corner();
    x = c.x + continue_x;
    y = c.y + continue_y;
}

void objingamecontinuebutton::step() {
    if (!keep_and_fade(continue_x, continue_y) || gs().heawen != 1) return;
    const Vec2 c = world().view_corner();
    const double vh = interface_height;
    // Each count is taken anew, so the second mote sees the first.
    if (count<objpauseflydirt>() < motes_max) {
        const double dx = random(strip_w);
        const double dy = random(strip_h);
        instance_create<objpauseflydirt>(c.x + strip_left + dx, c.y + vh + strip_below + dy);
    }
    if (count<objpausepart3>() < smoke_max) {
        const double dx = random(wide_w);
        const double dy = random(wide_h);
        instance_create<objpausepart3>(c.x - wide_margin + dx, c.y - wide_margin + dy);
    }
    if (count<objpauseflydirt>() < motes_max) {
        const double dx = random(wide_w);
        const double dy = random(wide_h);
        instance_create<objpauseflydirt>(c.x - wide_margin + dx, c.y - wide_margin + dy);
    }
}

void objingamecontinuebutton::draw() {
    for (const Panel& p : {backdrop, title_panel, button_panel})
        draw_sprite_stretched_ext("bigborder", 0, x + p.dx, y + p.dy, p.w, p.h, white, image_alpha);
    draw_self();
    const Vec2 c = world().view_corner();
    draw_white_text(c.x + title_x, c.y + title_y, "Paused", Font::fonttitle, true);
    draw_label();
}

void objingamecontinuebutton::on_release() {
    play_click();
    gs().heawen = 0;
}

objingamegiveupbutton::objingamegiveupbutton() { label = "back to camp"; }

void objingamegiveupbutton::step() { keep_and_fade(giveup_x, giveup_y); }

void objingamegiveupbutton::on_release() {
    gs().totalgiveups += 1;
    play_click();
    room_goto("gamemenu");
}

void objpausezatemneni::create() {
    image_xscale = image_yscale = dark_scale;
    image_alpha = start_alpha;
    const Vec2 c = world().view_corner();
    x = c.x - dark_margin;
    y = c.y - dark_margin;
}

void objpausezatemneni::step() {
    if (gs().heawen == 0) image_alpha -= dark_fall;
    const Vec2 c = world().view_corner();
    x = c.x - dark_margin;
    y = c.y - dark_margin;
    if (image_alpha < dark_full) image_alpha += dark_rise;
    if (image_alpha < gone_below) destroy_self();
}

namespace {
// The darkening lies over the field, the HUD and the controls, the panel and its buttons over the darkening
// (the give-up button over the continue button's panels), and the pause particles drift over them all.

const Registrar<objingamecontinuebutton> r_continue("objingamecontinuebutton",
                                                    [](TypeBuilder<objingamecontinuebutton>& t) {
                                                        t.sprite("sprmenubutton").depth(pause_continue_depth);
                                                    });
const Registrar<objingamegiveupbutton> r_giveup("objingamegiveupbutton",
                                                [](TypeBuilder<objingamegiveupbutton>& t) {
                                                    t.sprite("sprmenubutton").depth(pause_giveup_depth);
                                                });
const Registrar<objpausezatemneni> r_dark("objpausezatemneni", [](TypeBuilder<objpausezatemneni>& t) {
    t.sprite("blackbox").depth(pause_dark_depth);
});
}  // namespace

}  // namespace cinder
