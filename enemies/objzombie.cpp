// The wave zombie's creation, chase, attack and bite, and its drawing.
#include "enemies/objzombie.hpp"

#include <array>
#include <cmath>

#include "effects/objbloodbox.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objpesak.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double hp_per_wave = 3;
constexpr double orc_bonus_hp = 10;
constexpr double mixed_wave = 3;  // half the zombies of this wave are orcs, all of every later one
constexpr double ghoul_scale = 0.7, orc_scale = 0.88;

constexpr double rearm_after = 22;  // the defender flag returns when uzmuzu exceeds this
constexpr double reach = 50;        // within this gap of the player it attacks
constexpr double stand_gap = 45;    // within this gap it stands still
constexpr double reach_speed = 0.01, attack_creep = 0.1;
constexpr double chase_step = 1, chase_speed = 3;
constexpr double attack_anim = 0.65, walk_anim = 0.6;
constexpr int walk_start_frames = 5;  // a new walk starts on a random frame below this

// Wider than reach: an attack begun within 50 px still bites a player who has backed off to 80,
// but not one at 88.
constexpr double bite_gap = 88;
constexpr double bite_base = 9;
constexpr int bite_extra_dice = 3;                  // each die of 2 adds one point
constexpr double flash_x = -3000, flash_y = -3000;  // the hurt flash places itself over the view

constexpr double bar_w = 80, bar_h = 8, bar_dx = -40, bar_dy = -90;
// The fill sits one pixel inside the frame on each side: 80 - 2 wide, 8 - 2 high, offset by 1.
constexpr double fill_w = 78, fill_h = 6, fill_dx = -39, fill_dy = -89;
constexpr double bar_shown_above = 0.999;
constexpr double ghoul_shadow_drop = 14, shadow_alpha = 0.5, orc_shadow_yscale = -0.7;

// Indexed [orc][walking][facing / 90].
constexpr std::array<std::array<std::array<const char*, 4>, 2>, 2> sprite_names = {{
    {{{"ghulattack0", "ghulattack90", "ghulattack180", "ghulattack270"},
      {"ghulwalk0", "ghulwalk90", "ghulwalk180", "ghulwalk270"}}},
    {{{"ghulattack0orc", "ghulattack90orc", "ghulattack180orc", "ghulattack270orc"},
      {"ghulwalk0orc", "ghulwalk90orc", "ghulwalk180orc", "ghulwalk270orc"}}},
}};
}  // namespace

int undead_facing(double direction) { return quarter_facing(direction, 60); }

const char* zombie_sprite(bool orc, bool walking, int facing) {
    // The remainder folds a facing of 360 back onto the entry for 0.
    return sprite_names[orc ? 1 : 0][walking ? 1 : 0][static_cast<size_t>(facing / 90) % 4];
}

bool is_zombie_walk_sprite(const Sprite* s, bool orc) {
    if (!s) return false;
    for (const char* n : sprite_names[orc ? 1 : 0][1])
        if (s->name == n) return true;
    return false;
}

bool is_zombie_attack_sprite(const Sprite* s) {
    if (!s) return false;
    for (const auto& build : sprite_names)
        for (const char* n : build[0])
            if (s->name == n) return true;
    return false;
}

void objzombie::create() {
    const GameState& g = gs();
    apply_dungeon_tint(*this);
    maxzivot = hp_per_wave * g.vlna;
    cyklus = 0;
    chodim = 1;
    zranimbarikadu = 1;
    uzmuzu = 0;
    muzuzranit = 0;
    mob = 0;
    // Wave 3 gives a ghoul 3 * 3 = 9 hit points and an orc 19; in wave 4 each is an orc with 22.
    if ((g.vlna == mixed_wave && die(2)) || g.vlna > mixed_wave) {
        mob = 1;
        maxzivot += orc_bonus_hp;
    }
    image_xscale = image_yscale = mob == 1 ? orc_scale : ghoul_scale;
    // Copied after the orc bonus, so a new zombie is at full health and shows no bar.
    zivot = maxzivot;
    set_sprite(zombie_sprite(mob == 1, true, 270));
    image_index = irandom(walk_start_frames - 1);
}

// Call it once chodim and direction are settled for the step, as both pick the sprite. Restarting
// the same sprite each step would keep an attack from reaching animation_end(), where it bites and
// goes back to walking.
void objzombie::choose_sprite() {
    const bool orc = mob == 1, walking = chodim == 1;
    const char* want = zombie_sprite(orc, walking, undead_facing(direction));
    if (sprite_index && sprite_index->name == want) return;  // the animation runs on undisturbed
    set_sprite(want);
    image_index = walking ? static_cast<double>(irandom(walk_start_frames - 1)) : 0.0;
}

void objzombie::step() {
    if (zranimbarikadu == 0) {  // whatever the pause
        uzmuzu += 1;
        // Counting from 0, the flag returns on the 23rd step, when uzmuzu first exceeds 22.
        if (uzmuzu > rearm_after) {
            uzmuzu = 0;
            zranimbarikadu = 1;
        }
    }
    scr_find_depth(*this);
    if (gs().heawen == 1) {
        speed = 0;
        image_speed = 0;
        return;
    }
    // Any other nonzero value also skips the chase and the death check, but leaves speed and
    // animation as they were.
    if (gs().heawen != 0) return;

    // Only a mark: end_step() removes the zombie and pays the reward. Below 1 rather than at 0,
    // because damage rolls are fractional and may leave 0.4 of a point.
    if (zivot < 1) cyklus = 1;
    // Zombies exist only in rooms that hold the player; without him there is nothing to chase.
    const objplayer* p = first<objplayer>();
    if (!p) return;
    World& w = world();
    const double to_player = gap_to<objplayer>(*this);
    // Starts an attack; only animation_end() sets chodim back to 1, so the attack plays out even
    // if the player leaves. The tiny speed serves to turn the zombie toward him before the sprite
    // is chosen, since attack_creep replaces it just below.
    if (to_player < reach) {
        chodim = 0;
        w.move_towards_point(*this, p->x, p->y, reach_speed);
    }
    choose_sprite();
    if (chodim == 0) speed = attack_creep;
    if (chodim == 1) {
        double tx = p->x, ty = p->y;
        if (const objpesak* s = nearest<objpesak>(x, y)) {
            // On a tie the foot soldier is chased. He only changes the steering: attacks still
            // start from the gap to the player.
            if (!(to_player < gap_to<objpesak>(*this))) {
                tx = s->x;
                ty = s->y;
            }
        }
        w.step_avoiding(*this, tx, ty, chase_step);
        speed = chase_speed;
    }
    // Must follow the speeds set above. A gap under 45 is also under 50, so this stops an
    // attacker's creep: at 47 px it still moves 0.1 a step, at 44 it stands.
    if (to_player < stand_gap) speed = 0;
    image_speed = is_zombie_walk_sprite(sprite_index, mob == 1) ? walk_anim : attack_anim;
}

// Runs at the end of walk animations too, hence the sprite test before the bite. muzuzranit is
// cleared first so that an earlier line check cannot count. If the player is still within reach,
// the next step() sets chodim to 0 again before choosing a sprite, and the attack repeats.
void objzombie::animation_end() {
    muzuzranit = 0;
    scr_collisionline(*this, muzuzranit);
    if (muzuzranit == 1 && is_zombie_attack_sprite(sprite_index) && gap_to<objplayer>(*this) < bite_gap)
        bite();
    chodim = 1;
}

void objzombie::bite() {
    objplayer* p = first<objplayer>();
    if (!p) return;
    if (gs().sounds == 1) play_wound_sound();
    instance_create<objbloodbox>(flash_x, flash_y);
    // Three separate even rolls, so totals of 10 and 11 each come up three times as often as 9 or
    // 12.
    int extra = 0;
    for (int k = 0; k < bite_extra_dice; ++k)
        if (die(2)) extra += 1;
    p->hurt(bite_base, extra);
}

void objzombie::push_off(const Instance& partner) {
    constexpr double k = 5;
    // Recorded before push_apart() moves the zombie, so the fields keep the positions at contact.
    pozice = x;
    jehopozice = partner.x;
    pozicey = y;
    jehopozicey = partner.y;
    push_apart(*this, partner, k);
}

void objzombie::draw() {
    const GameState& g = gs();
    // The lower limit hides the bar of a dying zombie and keeps the fill's width positive. A ghoul
    // with 4.5 of 9 hit points gets a fill of 78 * 0.5 = 39 px.
    if (zivot < maxzivot && zivot > bar_shown_above) {
        draw_sprite_stretched_ext("allhphud", 0, x + bar_dx, y + bar_dy, bar_w, bar_h, black, 1);
        draw_sprite_stretched_ext("allhphud", 0, x + fill_dx, y + fill_dy, fill_w * (zivot / maxzivot),
                                  fill_h, untinted, 1);
    }
    if (!sprite_index) return;
    if (g.shadowsq > 0 && g.dialog != third_dungeon) {
        // The ghoul's shadow is an upright copy 14 px lower; the orc's is flipped at its own
        // position, with a vertical scale of 0.88 * -0.7 = -0.616. Both are drawn before the body
        // so that it covers them.
        if (mob == 0)
            draw_sprite_ext(*sprite_index, image_index, x, y + ghoul_shadow_drop, image_xscale, image_yscale,
                            image_angle, black, shadow_alpha);
        else
            draw_sprite_ext(*sprite_index, image_index, x, y, image_xscale, image_yscale * orc_shadow_yscale,
                            image_angle, black, shadow_alpha);
    }
    // Twice over the same place: a half-transparent zombie shows at three quarters.
    draw_self();
    draw_self();
}

}  // namespace cinder
