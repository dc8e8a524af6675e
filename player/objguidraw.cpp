/*
 * Draws the HUD each frame by adding fixed offsets to the view's corner, with its numbers read
 * from the game state and the player. step() moves the instance onto the player, and draw()
 * measures the boss's distance from there. draw() also changes the game: it marks the sprint ready
 * and creates the pause objects. Its calls run back to front, so their order decides what covers
 * what.
 */
#include "player/objguidraw.hpp"

#include <algorithm>
#include <array>

#include "enemies/objakolyta.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objpausepanel.hpp"
#include "player/objplayer.hpp"
#include "player/objplayerdeath.hpp"

namespace cinder {

namespace {
// Readiness comes before the bar is full: at 14.5 the sprint is marked ready while the bar still
// shows, and at 15 the bar is gone.
constexpr double sprint_ready_above = 14;  // the rage at which the sprint is ready
constexpr double rage_full = 15;
constexpr double top_level = 50;  // no experience from here on: no experience bar
constexpr double dungeon_first = 100, dungeon_last = 103;
constexpr double boss_bar_range = 450;
constexpr double pressed_look_square = 200;  // the pause button looks pressed while the pointer stays in here

constexpr double outline_px = 2;

// Places from the view's top-left corner.
struct Rect {
    double x, y, w, h;
};
constexpr double pause_button_x = 16, pause_button_y = 16;
constexpr double name_x = 156, name_y = 14;
constexpr Rect hp_bar{186, 44, 224, 25}, armor_bar{186, 76, 224, 25};
constexpr double bar_icon_x = 154, bar_icon_dy = 0, bar_number_dx = 8;
constexpr Rect exp_bar{186, 112, 194, 15};
// The second place serves top_level and above, where the missing experience bar leaves its row at
// y 112 free.
constexpr Rect rage_bar{186, 136, 165, 12}, top_level_rage_bar{186, 113, 165, 12};
constexpr double sprint_icon_dx = -30, sprint_icon_dy = -6, sprint_icon_size = 24;
constexpr double badge_x = 452, badge_y = 74;
constexpr Rect gold_backdrop{1074, 10, 196, 48};
constexpr Rect gold_icon{1214, 16, 48, 36};
constexpr double gold_text_x = 1206, gold_text_y = 34;
constexpr Rect boss_bar{528, 616, 224, 25};
constexpr double boss_icon_x = 490, boss_icon_y = 612;
constexpr double weapon_x = 740, weapon_y = 572, weapon_xscale = 4.065, weapon_yscale = 1.5,
                 weapon_alpha = 0.5;
constexpr double ammo_x = 943, ammo_y = 652, ammo_angle = 7, ammo_shadow = -2, ammo_red_dx = 3;
constexpr double wave_x = 640, wave_y = 686;
constexpr double spectating_x = 640, spectating_y = 30;

constexpr std::array<const char*, 5> weapon_icons = {"sprT1weap", "sprT2weap", "sprT3weap", "sprT4weap",
                                                     "sprT5weap"};

void set_text(Font font, unsigned colour, HAlign h, VAlign v = VAlign::middle) {
    draw_set_font(font);
    draw_set_color(colour);
    draw_set_halign(h);
    draw_set_valign(v);
}

// White text over black copies at the four diagonals.
void outlined(double x, double y, const std::string& s, Font font, HAlign h) {
    // The black copies go first so that the white text lands on top of them.
    set_text(font, black, h);
    for (double dx : {-outline_px, outline_px})
        for (double dy : {-outline_px, outline_px}) draw_text(x + dx, y + dy, s);
    draw_set_color(white);
    draw_text(x, y, s);
}

void bar(const char* fill, Vec2 c, const Rect& r, double width) {
    draw_sprite_stretched("bghud", 0, c.x + r.x, c.y + r.y, r.w, r.h);
    draw_sprite_stretched(fill, 0, c.x + r.x, c.y + r.y, width, r.h);
}

}  // namespace

// Rage 10 gives 110 px. Nothing is limited here, unlike in hud_bar_width: draw() asks for rage
// below rage_full, and 165 matches the width of both rage bar places.
double rage_bar_width(double rage) { return rage / rage_full * 165; }

// 50 of 200 over 224 px gives 56, while 300 of 200 gives 336 and is cut to 224. A maximum of zero
// or less skips the division and gives an empty bar, as a negative value does.
double hud_bar_width(double value, double maximum, double full) {
    // Held inside its frame: an edited save's armour or hit points above the maximum never overrun the HUD.
    const double w = maximum > 0 ? value / maximum * full : 0;
    return w > 0 ? std::min(w, full) : 0;
}

std::string ammo_text(double ammo, double nammo) { return format_real(ammo) + "/" + format_real(nammo); }

bool objGUIdraw::up() {
    const GameState& g = gs();
    return g.heawen == 0 && !dialog_is_line_step(g.dialog) && count<objplayerdeath>() == 0;
}

void objGUIdraw::step() {
    if (const objplayer* p = first<objplayer>()) {
        x = p->x;
        y = p->y;
    }
}

void objGUIdraw::draw() {
    GameState& g = gs();
    objplayer* p = first<objplayer>();
    const Vec2 c = world().view_corner();
    const bool shown = up() && p;
    const double old_alpha = draw_get_alpha();
    draw_set_alpha(1);

    // Tests p and not `shown`, so it runs even while the HUD is hidden. Acting on state 0 alone
    // keeps any other ragestate from being overwritten on each frame.
    if (p && p->rage > sprint_ready_above && p->ragestate == 0) p->ragestate = 1;
    if (shown && p->rage < rage_full) {
        const Rect& r = g.level >= top_level ? top_level_rage_bar : rage_bar;
        bar("ragehud", c, r, rage_bar_width(p->rage));
        draw_sprite_stretched("sprragebarframe", 0, c.x + r.x, c.y + r.y, r.w, r.h);
        draw_sprite_stretched("sprinticon", 0, c.x + r.x + sprint_icon_dx, c.y + r.y + sprint_icon_dy,
                              sprint_icon_size, sprint_icon_size);
    }
    // Drawn outside `shown`, so it stays up while paused, in line steps and without a player.
    draw_sprite("sprhudoverlay", 0, c.x, c.y);

    // Drawing repeats every frame, so each object is counted before it is made; one that has gone
    // is put back while heawen stays 1.
    if (g.heawen == 1) {
        if (count<objingamegiveupbutton>() == 0) instance_create<objingamegiveupbutton>(x, y);
        if (count<objingamecontinuebutton>() == 0) instance_create<objingamecontinuebutton>(x, y);
        if (count<objpausezatemneni>() == 0) instance_create<objpausezatemneni>(x, y);
    }

    if (shown) {
        if (p->zivot > 0) {
            bar("hphud", c, hp_bar, hud_bar_width(p->zivot, p->maxzivot, hp_bar.w));
            draw_sprite("GUIhealthbar", 0, c.x + hp_bar.x, c.y + hp_bar.y);
            draw_sprite("healthznacka", 0, c.x + bar_icon_x, c.y + hp_bar.y + bar_icon_dy);
            outlined(c.x + hp_bar.x + bar_number_dx, c.y + hp_bar.y + hp_bar.h / 2, format_real(p->zivot),
                     Font::fontbutton, HAlign::left);
            bar("armorhud", c, armor_bar, hud_bar_width(p->armor, p->maxarmor, armor_bar.w));
            draw_sprite("GUIhealthbar", 0, c.x + armor_bar.x, c.y + armor_bar.y);
        }
        // Tested apart from the hit points: with zivot 0 and armour 20 the icon and number appear
        // without their bar, and with armour 0 the empty bar stays without them.
        if (p->armor > 0) {
            draw_sprite("armorznacka", 0, c.x + bar_icon_x, c.y + armor_bar.y + bar_icon_dy);
            outlined(c.x + armor_bar.x + bar_number_dx, c.y + armor_bar.y + armor_bar.h / 2,
                     format_real(p->armor), Font::fontbutton, HAlign::left);
        }

        if (g.dialog >= dungeon_first && g.dialog <= dungeon_last) {
            // Only while the boss lives: it dies below 1 point.
            const objakolyta* boss = first<objakolyta>();
            // The null test must come first, as boss is read right after it. The range is measured
            // from this instance, which step() keeps on the player.
            if (boss && boss->zivot >= 1 && gap_to<objakolyta>(*this) < boss_bar_range) {
                bar("allhphud", c, boss_bar, hud_bar_width(boss->zivot, boss->maxzivot, boss_bar.w));
                draw_sprite("GUIhealthbar", 0, c.x + boss_bar.x, c.y + boss_bar.y);
                // The dialogue number picks the icon's frame: 102 gives frame 2.
                draw_sprite("acollyteicon", g.dialog - dungeon_first, c.x + boss_icon_x, c.y + boss_icon_y);
            }
        }

        draw_sprite_ext(weapon_icons[static_cast<size_t>(clamp_index(g.equipedweapon, weapon_icons.size()))],
                        0, c.x + weapon_x, c.y + weapon_y, weapon_xscale, weapon_yscale, 0, white,
                        weapon_alpha);

        if (g.dialog > wave_modes_above)
            outlined(c.x + wave_x, c.y + wave_y, "wave: " + format_real(g.vlna), Font::fonttitle,
                     HAlign::center);

        const std::string ammo = ammo_text(p->ammo, p->nammo);
        set_text(Font::fonttitle, black, HAlign::center);
        draw_text_transformed(c.x + ammo_x + ammo_shadow, c.y + ammo_y + ammo_shadow, ammo, 1, 1, ammo_angle);
        draw_set_color(white);
        draw_text_transformed(c.x + ammo_x, c.y + ammo_y, ammo, 1, 1, ammo_angle);
        // The red copy goes over the white one, 3 px to its right, so some white still shows at
        // the left edges.
        if (p->ammo == 0) {
            draw_set_color(red);
            draw_text_transformed(c.x + ammo_x + ammo_red_dx, c.y + ammo_y, ammo, 1, 1, ammo_angle);
        }

        draw_sprite("sprpausebutton", 0, c.x + pause_button_x, c.y + pause_button_y);
        const Vec2 ptr = world().pointer_room();
        // Subtracting the corner turns the pointer's room position into a view position: with the
        // corner at 1000, 600, a pointer at 1100, 700 lies at 100, 100 and counts. There is no
        // lower bound, so a pointer left of the view or above it can count too.
        if (p->pausin == 1 && ptr.x - c.x < pressed_look_square && ptr.y - c.y < pressed_look_square)
            draw_sprite("sprpausebutton", 1, c.x + pause_button_x, c.y + pause_button_y);
        draw_sprite("sprpausecorner", 0, c.x, c.y);

        if (g.level < top_level) {
            bar("exphud", c, exp_bar, hud_bar_width(g.expe, g.maxexpe, exp_bar.w));
            draw_sprite_stretched("sprexpbarframe", 0, c.x + exp_bar.x, c.y + exp_bar.y, exp_bar.w,
                                  exp_bar.h);
        }
        draw_sprite("levelkolo", 0, c.x + badge_x, c.y + badge_y);
        outlined(c.x + badge_x, c.y + badge_y, format_real(g.level), Font::fonttitle, HAlign::center);
    }

    if (!p) {
        set_text(Font::fontsmall, white, HAlign::center);
        draw_text(c.x + spectating_x, c.y + spectating_y, "Spectating");
    }

    if (shown) {
        outlined(c.x + name_x, c.y + name_y, g.name, Font::fontlist, HAlign::left);
        draw_sprite_stretched("sprgoldbackdrop", 0, c.x + gold_backdrop.x, c.y + gold_backdrop.y,
                              gold_backdrop.w, gold_backdrop.h);
        draw_sprite_stretched("gold", 0, c.x + gold_icon.x, c.y + gold_icon.y, gold_icon.w, gold_icon.h);
        set_text(Font::fontsmall, gold_colour, HAlign::right);
        draw_text(c.x + gold_text_x, c.y + gold_text_y, format_real(g.penize));
    }

    // Leaves left, top, black and the alpha found on entry, so that later drawing does not inherit
    // the HUD's settings. The font is not put back.
    draw_set_halign(HAlign::left);
    draw_set_valign(VAlign::top);
    draw_set_color(black);
    draw_set_alpha(old_alpha);
}

namespace {
// Over the field and its effects, under the touch controls, the banners and the pause panel.
const Registrar<objGUIdraw> registered("objGUIdraw", [](TypeBuilder<objGUIdraw>& t) {
    t.depth(hud_depth);
    // These are the sprites draw() asks for by name, so a new one there needs an entry here too;
    // the weapon icons are added from their own array in the loop.
    t.preloads("bghud", "hphud", "armorhud", "exphud", "ragehud", "allhphud", "GUIhealthbar", "healthznacka",
               "armorznacka", "acollyteicon", "sprragebarframe", "sprinticon", "sprhudoverlay",
               "sprpausebutton", "sprpausecorner", "sprexpbarframe", "levelkolo", "sprgoldbackdrop", "gold");
    for (const char* icon : weapon_icons) t.preloads(icon);
});
}  // namespace

}  // namespace cinder
