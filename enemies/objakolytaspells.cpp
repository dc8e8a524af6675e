// The boss's spells: the aura, the projectile and the dark zone.
#include "enemies/objakolytaspells.hpp"

#include <array>

#include "effects/objbloodbox.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objakolyta.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"

namespace cinder {

namespace {
constexpr double flash_x = -3000, flash_y = -3000;  // the hurt flash places itself over the view
constexpr int start_frames = 15;                    // each spell starts on a random frame below this
constexpr int d_first = 0, d_second = 1, d_third = 2, d_fourth = 3;

// Reads the dungeon from the mode and not from the boss, so spells keep their looks and speeds
// when no boss exists; anything outside the dungeons counts as the first.
int dungeon_now() {
    const int d = dungeon_of(gs().dialog);
    return d < 0 ? d_first : d;
}

// Aura.
constexpr double aura_scale = 2, aura_anim = 1.5, aura_hit = 1, aura_flash_chance = 2;
struct Tint {
    unsigned blend;
    double alpha;
};
const std::array<Tint, dungeon_count> aura_tints = {{{untinted, 1},
                                                     {make_color_rgb(0, 60, 0), 1},
                                                     {make_color_hsv(180, 130, 0), 0.9},
                                                     {make_color_rgb(100, 0, 0), 1}}};

// Projectile.
constexpr double bolt_angle = 90, bolt_scale = 0.8, bolt_anim = 2, bolt_aim_speed = 6, bolt_hit = 25;
// step() replaces the aiming speed of 6 with these, also after a pause; the direction set by aim()
// stays, so the flight is straight.
constexpr std::array<double, dungeon_count> bolt_speeds = {5.5, 6, 6, 7};
const std::array<unsigned, dungeon_count> bolt_tints = {untinted, make_color_rgb(0, 70, 0), untinted,
                                                        make_color_rgb(100, 0, 0)};
constexpr double aim_spread = 100, fourth_aim_spread = 200;  // around the player's position
constexpr double boss_reach = 350;                           // farther than this from the boss it is gone
// In the fourth dungeon a projectile starts no nearer the player than this; a spot too near is tried again in
// the region round the boss, at most this many spots in all, and with none free no projectile is made.
constexpr double fourth_clear_gap = 199;
// The spot it was created at is the first, so create() tries at most 63 others.
constexpr int fourth_spots = 64;
// Measured from the boss: up to 220 to each side, from 160 above to 320 below.
constexpr double spot_dx = -220, spot_w = 440, spot_dy = -160, spot_h = 480;

// Dark zone.
constexpr double zone_alpha = 0.2, zone_scale = 0.3, zone_anim = 2;
constexpr double zone_place = 400;  // placed within +-200 of the player
// Growing from 0.3 past 1.95 at 0.0075 a step takes about 220 steps and lifts alpha from 0.2 to
// about 0.42. At 0.01 a step it then drops below 0.15 in about 28 steps, so alpha, not size, ends
// the zone.
constexpr double zone_alpha_rise = 0.001, zone_scale_rise = 0.0075, zone_scale_top = 2,
                 zone_turn_above = 1.95;
constexpr double zone_alpha_fall = 0.01, zone_scale_fall = 0.04, zone_gone_below = 0.15;
// Both limits must be passed. Size is the later one: 0.3 + 94 * 0.0075 is the first value above 1,
// so harm starts at about the 94th running step.
constexpr double zone_harm_after = 67, zone_harm_scale = 1, zone_hit = 1;
constexpr int zone_shades = 3;
}  // namespace

void boss_spell_hit(objplayer& player, double k) { player.hurt(k); }

// ---- Aura ----
void objakolytaspell1::create() {
    const Tint& t = aura_tints[static_cast<size_t>(dungeon_now())];
    image_angle = 0;
    image_blend = t.blend;
    image_alpha = t.alpha;
    image_xscale = image_yscale = aura_scale;
    image_speed = aura_anim;
    image_index = random(start_frames);
}

// The aura sits on the boss and one depth behind it. With no boss it stays where it last was.
void objakolytaspell1::step() {
    if (const objakolyta* boss = first<objakolyta>()) {
        x = boss->x;
        y = boss->y;
        depth = boss->depth + 1;
    }
    image_speed = gs().heawen == 1 ? 0 : aura_anim;
}

// Takes 1 point at each call, with no cooldown, and flashes at about every second one.
void objakolytaspell1::touched_player(objplayer& player) {  // paused or not
    if (die(aura_flash_chance)) instance_create<objbloodbox>(flash_x, flash_y);
    boss_spell_hit(player, aura_hit);
}

// ---- Projectile ----
void objakolytaspell2::aim() {
    const objplayer* p = first<objplayer>();
    if (!p) return;
    const double spread = dungeon_now() == d_fourth ? fourth_aim_spread : aim_spread;
    const double tx = p->x - spread / 2 + random(spread), ty = p->y - spread / 2 + random(spread);
    direction = point_direction(x, y, tx, ty);
    speed = bolt_aim_speed;
}

void objakolytaspell2::create() {
    const int d = dungeon_now();
    image_angle = bolt_angle;
    image_alpha = 1;
    image_blend = bolt_tints[static_cast<size_t>(d)];
    image_xscale = image_yscale = bolt_scale;
    image_speed = bolt_anim;
    image_index = random(start_frames);
    aim();
    zivotnost = playedsoundonce = 0;
    if (d != d_fourth || gap_to<objplayer>(*this) >= fourth_clear_gap) return;
    const objakolyta* boss = first<objakolyta>();
    // Moving changes the angle to the player, so every new spot is aimed again. With no boss there
    // is no region to search, so the loop is skipped and the projectile is dropped.
    for (int spot = 1; boss && spot < fourth_spots; ++spot) {
        x = boss->x + spot_dx + random(spot_w);
        y = boss->y + spot_dy + random(spot_h);
        aim();
        if (gap_to<objplayer>(*this) >= fourth_clear_gap) return;
    }
    destroy_self();  // no free spot: no projectile
}

void objakolytaspell2::step() {
    if (gs().heawen == 1) {
        image_speed = 0;
        speed = 0;
    } else {
        zivotnost += 1;
        // Waits for the second running step. With sounds off the flag stays 0, so switching them
        // on in flight still plays the sound, once.
        if (zivotnost > 1 && playedsoundonce == 0 && gs().sounds == 1) {
            sound_play("so_constructervision");
            playedsoundonce = 1;
        }
        image_speed = bolt_anim;
        speed = bolt_speeds[static_cast<size_t>(dungeon_now())];
    }
    scr_find_depth(*this);
    // Tested during a pause too; the distance is to where the boss is now, not to where the spell
    // was cast.
    if (gap_to<objakolyta>(*this) > boss_reach) destroy_self();
}

void objakolytaspell2::touched_player(objplayer& player) {  // paused or not
    play_wound_sound();
    instance_create<objbloodbox>(flash_x, flash_y);
    boss_spell_hit(player, bolt_hit);
    destroy_self();
}

void objakolytaspell2::outside_room() { destroy_self(); }

void objakolytaspell2::draw() {
    draw_self();
    draw_self();  // twice deepens its half-transparent parts
}

namespace {
// One handler for the four kinds of scenery registered below: the parameter type alone tells them
// apart, and the handler does nothing to the scenery itself.
template <class Stopper>
void stopped_by(objakolytaspell2& self, Stopper&) {
    self.destroy_self();
}
}  // namespace

// ---- Dark zone ----
void objakolytaspell3::create() {
    image_angle = 0;
    image_alpha = zone_alpha;
    image_blend = make_color_hsv(0, 255, 0);
    image_xscale = image_yscale = zone_scale;
    image_speed = zone_anim;
    image_index = random(start_frames);
    chod = createwound = 0;
    sound_play("so_constructervision");
    // The position passed by the boss is replaced by one within 200 of the player on each axis.
    if (const objplayer* p = first<objplayer>()) {
        x = p->x - zone_place / 2 + random(zone_place);
        y = p->y - zone_place / 2 + random(zone_place);
    }
}

void objakolytaspell3::step() {
    if (gs().heawen == 1) {
        image_speed = 0;
    } else {
        createwound += 1;
        image_speed = zone_anim;
        if (chod == 0) {
            if (image_alpha < 1) image_alpha += zone_alpha_rise;
            if (image_xscale < zone_scale_top) image_xscale += zone_scale_rise;
            if (image_xscale > zone_turn_above) chod = 1;
        }
        // Not an else: the step that turns the zone also takes its first fade.
        if (chod == 1) {
            image_alpha -= zone_alpha_fall;
            image_xscale -= zone_scale_fall;
            if (image_alpha < zone_gone_below) destroy_self();
        }
    }
    scr_find_depth(*this);
    image_yscale = image_xscale;
}

// Shrinking back to size 1 ends the harm some steps before the zone disappears.
void objakolytaspell3::touched_player(objplayer& player) {
    if (gs().heawen == 1 || createwound <= zone_harm_after || image_xscale <= zone_harm_scale) return;
    instance_create<objbloodbox>(flash_x, flash_y);
    boss_spell_hit(player, zone_hit);
}

void objakolytaspell3::outside_room() { destroy_self(); }

void objakolytaspell3::draw() {
    draw_self();
    // Each black layer darkens what the last left. At alpha 0.42 ordinary blending lets 0.58
    // through, and three layers 0.58 cubed, about a fifth.
    for (int k = 0; k < zone_shades; ++k)
        draw_sprite_ext("mincebg", 0, x, y, image_xscale, image_yscale, image_angle, black, image_alpha);
}

namespace {
const Registrar<objakolytaspell1> r_aura("objakolytaspell1", [](TypeBuilder<objakolytaspell1>& t) {
    t.sprite("akolytaspell1");
    t.collide(&objakolytaspell1::touched_player);
});
const Registrar<objakolytaspell2> r_bolt("objakolytaspell2", [](TypeBuilder<objakolytaspell2>& t) {
    t.sprite("akolytaspell2").preloads("objbloodbox");
    t.collide(&objakolytaspell2::touched_player);
    // Scenery stops only the projectile; the aura and the zone have no such pairs.
    t.collide(&stopped_by<objstrom>);
    t.collide(&stopped_by<objdesertprop1>);
    t.collide(&stopped_by<objprop1>);
    t.collide(&stopped_by<objprop2>);
    t.var("zivotnost", &objakolytaspell2::zivotnost);
    t.var("playedsoundonce", &objakolytaspell2::playedsoundonce);
});
const Registrar<objakolytaspell3> r_zone("objakolytaspell3", [](TypeBuilder<objakolytaspell3>& t) {
    t.sprite("akolytaspell3").preloads("mincebg", "objbloodbox");
    t.collide(&objakolytaspell3::touched_player);
    t.var("createwound", &objakolytaspell3::createwound);
    t.var("chod", &objakolytaspell3::chod);
});
}  // namespace

}  // namespace cinder
