// The dungeon boss: its values by dungeon, casts, summons, damage, death and the way back to the camp.
#include "enemies/objakolyta.hpp"

#include <array>

#include "effects/objbloodysplash.hpp"
#include "effects/objminalight.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objakolytaspells.hpp"
#include "enemies/objbossdeathalert.hpp"
#include "enemies/objpoklad.hpp"
#include "enemies/objsipkanaakolytu.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double body_scale = 1.4;

struct BossLook {
    double maxzivot;
    unsigned blend;
    double alpha;
    const char* name;
};
const std::array<BossLook, dungeon_count> looks = {{
    {2000, untinted, 1, "Chirius"},
    {5500, make_color_rgb(0, 60, 0), 1, "Stezius"},
    {9250, make_color_hsv(180, 130, 150), 0.5, "Kenus"},
    {14000, make_color_rgb(100, 0, 0), 1, "Zirael"},
}};
constexpr int d_first = 0, d_second = 1, d_third = 2, d_fourth = 3;

constexpr double spell_range =
    400;  // the player nearer than this keeps the timer going and the summons coming
constexpr double timer_step = 1, fourth_timer_step = 1.4;
// Counted in near steps: at 1 a step the timer passes 120 on the 121st, at 1.4 a step it passes
// 125 on the 90th (126).
constexpr double cast_above = 120, fourth_cast_above = 125;
constexpr double cast_dy = -10;                                      // a single projectile starts this far up
// Each offset adds random(400): x falls from 200 left to just under 200 right of the boss, y from
// 100 above to just under 300 below.
constexpr double pair_dx = -200, pair_dy = -100, pair_spread = 400;  // the fourth dungeon's two projectiles
constexpr int most_dark_zones = 3;

// Summons: chances, places, and the light bursts at each.
constexpr double second_chance = 300, first_chance = 200, third_chance = 185, fourth_chance = 200;
constexpr std::array<std::array<double, 2>, 5> second_points = {
    {{1165, 1020}, {1460, 820}, {820, 808}, {985, 550}, {1330, 530}}};
constexpr double side_dx = 230, side_dy = 30;
constexpr int second_lights = 3, first_lights = 5, third_lights = 2, fourth_lights = 2;
constexpr int zombie_cap = 150;  // a safety cap on living zombies that normal play never reaches

constexpr double chase_range = 350, chase_speed = 2.7;
constexpr double anim_speed = 0.8;
constexpr double dead_depth = 1000;  // the body lies behind every unit
constexpr double leave_after = 200;
constexpr double held_hp = 100;       // the player's hit points once the boss is dead
constexpr double arrow_beyond = 350;  // the arrow shows while the player is farther than this
constexpr double rest_frame = 16;     // the body rests on this frame of the death

constexpr double mine_hurt = 250;
constexpr double bullet_range = 300;  // bullets hurt only while the player is nearer than this
struct Hurt {
    double base, spread;
};
// Indexed by the bullet type's weapon number. The hit is base plus random(spread), so {100, 150}
// takes from 100 to just under 250.
constexpr std::array<Hurt, kulka_weapons> bullet_hurt = {{{20, 5}, {40, 10}, {55, 30}, {100, 150}, {30, 10}}};
constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;

constexpr double bar_w = 160, bar_h = 8, bar_dx = -80, bar_dy = -120;
// One pixel inside the bar on each side, so the black backing shows as a frame.
constexpr double fill_w = 158, fill_h = 6, fill_dx = -79, fill_dy = -119;
constexpr double bar_shown_above = 0.999;
constexpr double name_dy = -136;

// Reached by name: the land mine is another unit's (the boss destroys it; its own destroy makes the blast).
const TypeRef mine_type("objmina");

// Made once for each bullet type, so B::weapon picks the damage row without a test of the type.
// The splash shows at any range; only the damage needs the player near.
template <class B>
void collision_bullet(objakolyta& self, B& bullet) {
    const double dx = random(splash_spread);
    const double dy = random(splash_spread);
    instance_create<objbloodysplash>(self.x + splash_dx + dx, self.y + splash_dy + dy);
    if (gap_to<objplayer>(self) < bullet_range) {
        const Hurt& h = bullet_hurt[B::weapon];
        self.zivot -= h.base + random(h.spread);
    }
    bullet.destroy_self();  // absorbed whether or not it hurt
}
}  // namespace

int objakolyta::dungeon() const {
    const int d = dungeon_of(gs().dialog);
    return d < 0 ? d_first : d;
}

// zivot is filled from maxzivot, so the look has to be applied first. The aura made here then
// follows the boss by itself until end_step() destroys it after death.
void objakolyta::create() {
    const BossLook& look = looks[static_cast<size_t>(dungeon())];
    image_xscale = image_yscale = body_scale;
    maxzivot = look.maxzivot;
    image_blend = look.blend;
    image_alpha = look.alpha;
    zivot = maxzivot;
    image_speed = anim_speed;
    instance_create<objakolytaspell1>(x, y);
    hodspell = cyklus = skoncito = createdonce = goldikyy = 0;
}

// Death is latched in cyklus before the casting, so a boss that falls below 1 point casts and
// summons nothing more in that step. The test on cyklus makes the switch happen once: later
// changes to zivot do not undo it.
void objakolyta::step() {
    const bool paused = gs().heawen == 1;
    const int d = dungeon();
    if (zivot > maxzivot) zivot = maxzivot;
    // Runs before the death test, so counting starts a step after death; treasure on the ground or
    // a pause holds the count. The game leaves when it reaches 201.
    if (cyklus == 1 && !paused && count<objpoklad>() == 0) skoncito += 1;
    if (zivot < 1 && cyklus == 0) {
        cyklus = 1;
        image_index = 0;
    }
    if (cyklus == 0)
        scr_find_depth(*this);
    else
        depth = dead_depth;
    const double player_gap = gap_to<objplayer>(*this);
    // One zone a step at most, until three exist; when one vanishes, the next near step replaces
    // it. This dungeon does not use the spell timer.
    if (d == d_third && !paused && cyklus == 0 && player_gap < spell_range &&
        count<objakolytaspell3>() < most_dark_zones)
        instance_create<objakolytaspell3>(x, y);
    if (cyklus == 0 && !paused) cast_and_summon();
    if (!paused) {
        // Without the resting_ test this line would start the finished death animation again on
        // the next step.
        image_speed = resting_ ? 0 : anim_speed;
        if (d == d_third && cyklus == 0) {
            const objplayer* p = first<objplayer>();
            if (p && player_gap < chase_range) {
                direction = point_direction(x, y, p->x, p->y);
                speed = chase_speed;
            } else {
                speed = 0;
            }
        }
    } else {
        image_speed = 0;
        if (d == d_third) speed = 0;
    }
    if (skoncito > leave_after) room_goto("gamemenu");
}

// The timer only grows near the player and keeps its value while he is away, so a cast can be put
// off but not lost. The summons below the early return are rolled anew on each near step instead.
void objakolyta::cast_and_summon() {
    const int d = dungeon();
    const bool near = gap_to<objplayer>(*this) < spell_range;
    if (near) {
        if (d == d_first || d == d_second) hodspell += timer_step;
        if (d == d_fourth) hodspell += fourth_timer_step;
    }
    if (d == d_fourth && hodspell > fourth_cast_above) {
        set_sprite("akolytaattack");
        image_index = 0;
        for (int k = 0; k < 2; ++k) {
            const double dx = random(pair_spread);
            const double dy = random(pair_spread);
            instance_create<objakolytaspell2>(x + pair_dx + dx, y + pair_dy + dy);
        }
        hodspell = 0;
    }
    if ((d == d_first || d == d_second) && hodspell > cast_above) {
        set_sprite("akolytaattack");
        image_index = 0;
        instance_create<objakolytaspell2>(x, y + cast_dy);
        hodspell = 0;
    }
    if (!near) return;
    // One chance in 300 a step, but then at all five points together. The cap is tested at each
    // point, and the light shows even where it holds the zombie back.
    if (d == d_second && die(second_chance)) {
        sound_play("so_gamepause");
        for (const auto& p : second_points) {
            for (int k = 0; k < second_lights; ++k) instance_create<objminalight>(p[0], p[1]);
            if (count<objzombie>() < zombie_cap) instance_create<objzombie>(p[0], p[1]);
        }
    }
    // This roll and the last one of the method are independent, one for each side, so the first
    // boss summons about once in 100 near steps and now and then on both sides at once.
    if (d == d_first && die(first_chance)) summon(x - side_dx, y + side_dy, first_lights);
    if (d == d_third && die(third_chance)) summon(x, y, third_lights);
    if (d == d_fourth && die(fourth_chance)) summon(x, y, fourth_lights);
    if (d == d_first && die(first_chance)) summon(x + side_dx, y + side_dy, first_lights);
}

void objakolyta::summon(double at_x, double at_y, int lights) {
    sound_play("so_gamepause");
    for (int k = 0; k < lights; ++k) instance_create<objminalight>(at_x, at_y);
    if (count<objzombie>() < zombie_cap) instance_create<objzombie>(at_x, at_y);
}

void objakolyta::hit_by_mine() { zivot -= mine_hurt; }

// MINE (wire at merge): the land mine is reached by name, so its touch is tested here rather than as a
// collision pair; every mine touching the boss hurts it and is destroyed.
void objakolyta::hurt_by_touching_mines() {
    if (!mine_type.known()) return;
    // Two mines at once cost 500 points. The loop can end only if a destroyed mine is no longer
    // found, so each pass must destroy the one it got.
    while (Instance* mine = world().place_meeting(*this, x, y, mine_type.id())) {
        hit_by_mine();
        mine->destroy_self();
    }
}

// Has no pause test, so mines, arrow and the dead boss's upkeep work on during a pause. Mine
// damage done here is seen by the death test of the next step().
void objakolyta::end_step() {
    hurt_by_touching_mines();
    if (gap_to<objplayer>(*this) > arrow_beyond && count<objsipkanaakolytu>() == 0)
        instance_create<objsipkanaakolytu>(0, 0);
    if (cyklus != 1) return;
    if (sprite_name() != "akolytadeath") set_sprite("akolytadeath");
    // createdonce keeps a second banner from appearing after the first is gone.
    if (count<objbossdeathalert>() == 0 && createdonce == 0) {
        instance_create<objbossdeathalert>(0, 0);
        createdonce = 1;
    }
    speed = 0;
    destroy_all<objakolytaspell1>();
    // Written again on each step until the room changes, so hits from spells still in the air do
    // not add up.
    if (objplayer* p = first<objplayer>()) p->set_hit_points(held_hp);
}

void objakolyta::animation_end() {
    const std::string shown = sprite_name();
    if (shown == "akolytadeath") {
        // The three values belong together: the frame is held, the speed stops it now, and
        // resting_ stops step() from setting the speed again.
        image_index = rest_frame;
        image_speed = 0;
        resting_ = true;
    } else if (shown == "akolytaattack") {
        set_sprite("akolytastand");
    }
}

void objakolyta::draw() {
    if (zivot > bar_shown_above) {
        draw_sprite_stretched_ext("allhphud", 0, x + bar_dx, y + bar_dy, bar_w, bar_h, black, 1);
        // The width follows the share left: 1000 of 2000 points fills 79 of 158 pixels. step()
        // trims zivot to maxzivot, which keeps the fill within the bar.
        draw_sprite_stretched("allhphud", 0, x + fill_dx, y + fill_dy, zivot / maxzivot * fill_w, fill_h);
    }
    if (cyklus == 0) {
        scr_draw_shadow(*this);
        const DrawStateGuard keep;
        draw_set_alpha(1);
        draw_set_font(Font::fontname);
        draw_set_color(white);
        draw_set_halign(HAlign::center);
        draw_set_valign(VAlign::middle);
        draw_text(x, y + name_dy, looks[static_cast<size_t>(dungeon())].name);
    } else {
        draw_self();
    }
}

namespace {
const Registrar<objakolyta> registered("objakolyta", [](TypeBuilder<objakolyta>& t) {
    t.sprite("akolytastand")
        .preloads("akolytaattack", "akolytadeath", "allhphud", "objakolytaspell1", "objakolytaspell2",
                  "objakolytaspell3", "objminalight", "objbloodysplash", "objzombie", "objsipkanaakolytu",
                  "objbossdeathalert", "objpoklad");
    // Registers one collision handler for each bullet type; the handler's second parameter names
    // the type it is paired with.
    for_each_kulka_type([&]<class B>() { t.collide(&collision_bullet<B>); });
    t.var("zivot", &objakolyta::zivot);
    t.var("maxzivot", &objakolyta::maxzivot);
    t.var("hodspell", &objakolyta::hodspell);
    t.var("cyklus", &objakolyta::cyklus);
    t.var("skoncito", &objakolyta::skoncito);
    t.var("createdonce", &objakolyta::createdonce);
    t.var("goldikyy", &objakolyta::goldikyy);
});
}  // namespace

}  // namespace cinder
