#include "frontend/objlogotext.hpp"

#include "effects/objcovers.hpp"
#include "effects/objpausepart.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "platform/audio.hpp"
#include "platform/draw.hpp"
#include "platform/engine.hpp"
#include "platform/random.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double text_y = 300;
constexpr double text_x = 640;       // from the view's left edge, centred
constexpr double shadow_offset = 3;  // the black copy, right and down
constexpr int motes = 200, circles = 200;
constexpr double mote_area_w = 1280, mote_area_h = 720;
constexpr double first_letter_after = 30;  // steps
constexpr double letter_every = 3;         // a letter when the letter timer passes this: one every 4 steps
constexpr double fade_after = 85;
constexpr double leave_after = 140;
}  // namespace

void objlogotext::create() {
    audio().play("so_introzvuk");  // the one sound that ignores the sounds setting
    y = text_y;
    instance_create<objwhitepixel>(x, y);
    timer = lettertimer = goroomtimer = 0;
    // The x is picked before the y, so one seed always gives the same screen.
    for (int k = 0; k < motes; ++k) {
        const double mx = random(mote_area_w);
        instance_create<objpauseflydirt>(mx, random(mote_area_h));
    }
    for (int k = 0; k < circles; ++k) {
        const double cx = random(mote_area_w);
        instance_create<objkruzok>(cx, random(mote_area_h));
    }
    gs().heawen = 1;  // the motes live only while the game counts as paused
}

void objlogotext::step() {
    goroomtimer += 1;
    timer += 1;
    lettertimer += 1;
    if (timer > first_letter_after && lettertimer > letter_every) {
        if (str1 < static_cast<double>(utf8_length(text1))) str1 += 1;
        lettertimer = 0;
    }
    if (goroomtimer > fade_after && count<objdeadzatemneni>() == 0) instance_create<objdeadzatemneni>(x, y);
    if (goroomtimer > leave_after) room_goto("loadroom");
}

void objlogotext::draw() {
    const double left = world().view_corner().x;
    const std::string shown = string_copy_prefix(text1, static_cast<int>(str1));
    draw_set_font(Font::fontlogo);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::top);
    draw_set_color(black);
    draw_text(left + text_x + shadow_offset, y + shadow_offset, shown);
    draw_set_color(white);
    draw_text(left + text_x, y, shown);
    draw_set_halign(HAlign::left);
}

namespace {
const Registrar<objlogotext> registered("objlogotext", [](TypeBuilder<objlogotext>& t) {
    t.depth(logo_text_depth).preloads("objdeadzatemneni");
    t.var("text1", &objlogotext::text1);
    t.var("str1", &objlogotext::str1);
    t.var("timer", &objlogotext::timer);
    t.var("lettertimer", &objlogotext::lettertimer);
    t.var("goroomtimer", &objlogotext::goroomtimer);
});
}  // namespace

}  // namespace cinder
