#include "enemies/objstationaryzombies.hpp"

#include <array>

#include "enemies/enemykit.hpp"
#include "enemies/objcorpses.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/scripts.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
constexpr double full_hp = 10;
constexpr double standing_scale = 0.7;
constexpr double other_stand_chance = 3;  // a die of 3 picks the side-on stance
constexpr double front_anim = 0.6, side_anim = 0.4;
constexpr double wake_gap = 300;

// Any one bullet kills: the least of these is above the 10 hit points.
constexpr std::array<double, kulka_weapons> bullet_hurt = {25, 50, 85, 250, 30};

constexpr double push = 5;
constexpr double shadow_drop = 20, shadow_alpha = 0.5;

// Reached by name until they are built: the land mine, the barricades and the tutorial's barrel.
const TypeRef mine_type("objmina");
const std::array<TypeRef, 5> pushed_off_by_name = {TypeRef("objbarikada0"), TypeRef("objbarikada90"),
                                                   TypeRef("objbarikada180"), TypeRef("objbarikada270"),
                                                   TypeRef("objbombbarrel")};

const standingzombie::Kind training{make_color_rgb(0, 100, 0), make_color_rgb(100, 0, 0), 0.7, false, true};
const standingzombie::Kind dormant{make_color_rgb(0, 120, 0), make_color_rgb(120, 0, 0), 0.5, true, false};

template <class Self, class B>
void collision_bullet(Self& self, B& bullet) {
    self.zivot -= bullet_hurt[B::weapon];
    bullet.destroy_self();
}

template <class Self, class Partner>
void collision_pushoff(Self& self, Partner& other) {
    push_apart(self, other, push);
}
}  // namespace

objtrainzombie::objtrainzombie() : standingzombie(training) {}
objdungeonzombie::objdungeonzombie() : standingzombie(dormant) {}

void standingzombie::create() {
    maxzivot = zivot = full_hp;
    cyklus = 0;
    image_xscale = image_yscale = standing_scale;
    set_sprite(die(other_stand_chance) ? "ghulstand0" : "ghulstand270");
    const double mode = gs().dialog;
    if (mode == second_dungeon) image_blend = kind_.second_dungeon_tint;
    if (mode == third_dungeon) {
        image_blend = black;
        image_alpha = kind_.third_dungeon_alpha;
    }
    if (mode == fourth_dungeon) image_blend = kind_.fourth_dungeon_tint;
}

void standingzombie::step() {
    scr_find_depth(*this);
    if (cyklus == 0 && zivot < 1) cyklus = 1;
    // Pause stops only the animation: the death and the waking run on.
    speed = 0;
    image_speed = gs().heawen == 0 ? (sprite_name() == "ghulstand0" ? side_anim : front_anim) : 0;
    if (kind_.wakes && gap_to<objplayer>(*this) < wake_gap) {
        // The wave zombie takes everything from its own creation; the sleeper leaves no reward.
        instance_create<objzombie>(x, y);
        destroy_self();
    }
}

void standingzombie::end_step() {
    // The pairs with types reached by name, right after the collision phase.
    for (const TypeRef& t : pushed_off_by_name)
        each_touching(*this, t, [&](Instance& o) { push_apart(*this, o, push); });
    each_touching(*this, mine_type, [&](Instance& mine) {
        cyklus = 1;
        gs().landminekills += 1;  // the lifetime count only
        mine.destroy_self();
    });
    if (cyklus == 1) die_with_rewards();  // also while paused
}

void standingzombie::die_with_rewards() {
    destroy_self();
    pay_kill_reward(false);  // never the round's gold
    instance_create<objzombiedeath>(x, y);
}

void standingzombie::draw() {
    const GameState& g = gs();
    if (!sprite_index) return;
    if (g.shadowsq > 0 && (kind_.shadow_in_third_dungeon || g.dialog != third_dungeon))
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, black, shadow_alpha);
    draw_self();
}

namespace {
template <class T>
void describe(TypeBuilder<T>& t) {
    t.sprite("ghulstand270").preloads("ghulstand0", "objzombiedeath");
    t.var("maxzivot", static_cast<double T::*>(&standingzombie::maxzivot));
    t.var("zivot", static_cast<double T::*>(&standingzombie::zivot));
    t.var("cyklus", static_cast<double T::*>(&standingzombie::cyklus));
    for_each_kulka_type([&]<class B>() { t.collide(&collision_bullet<T, B>); });
    t.collide(&collision_pushoff<T, objbarrier>);
    t.collide(&collision_pushoff<T, objtrainzombie>);
    t.collide(&collision_pushoff<T, objzombie>);
    t.collide(&collision_pushoff<T, objtorch>);
    t.collide(&collision_pushoff<T, objstrom>);
}

// Dormant zombies are not on their own list: two placed overlapping stay so.
const Registrar<objtrainzombie> train("objtrainzombie", [](auto& t) { describe(t); });
const Registrar<objdungeonzombie> sleeper("objdungeonzombie", [](auto& t) { describe(t); });
}  // namespace

}  // namespace cinder
