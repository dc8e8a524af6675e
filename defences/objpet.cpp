/*
 * Runs the pet on two flags: chodim is 0 while an attack animation plays, and stuj is 1 while the
 * pet stands. Each step measures the gaps to the nearest zombie and to the player, then tests for
 * biting, chasing, following and standing in that order, so a later branch overrides the speed an
 * earlier one set. An attack ends in animation_end, which sets chodim back to 1 and so lets the
 * pet run again. The pet's kind and level come from the shared game state.
 */
#include "defences/objpet.hpp"

#include <array>
#include <string>

#include "defences/defencekit.hpp"
#include "defences/objbarikada.hpp"
#include "defences/objtower.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "platform/assets.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
constexpr double attack_below = 40;  // a zombie nearer than this is bitten
constexpr double chase_below = 350;  // a zombie nearer than this is chased
// This range overlaps the chase range by one pixel: at a gap of 349.5 both branches can run in one
// step, the follow branch last.
constexpr double no_zombie_above = 349;
constexpr double follow_above = 85;  // the player further than this is followed
// Between 61 and 85 px neither rule applies and the pet carries on as before, so a small change of
// distance does not flip it between following and standing.
constexpr double stand_below = 61;   // the player nearer than this: the pet stands
constexpr double rearm_above = 40;   // the bite is ready again once the count passes this
constexpr double turn_speed = 0.01, attack_creep = 0.1;
constexpr double around_step = 1;
constexpr double pet_anim = 0.8;
constexpr double base_run = 3, per_level = 4.0 / 500.0;
constexpr double bear_base_scale = 0.9, wolf_base_scale = 0.8;
constexpr double scenery_push = 5, player_push = 3;
constexpr double shadow_drop = 10, shadow_alpha = 0.5;
constexpr double tag_dy = -70, tall_tag_dy = -85, tall_from_level = 15;

// Indexed [kind - 1][facing / 90].
using Names = std::array<std::array<const char*, 4>, 2>;
constexpr Names walk_names = {{{"bearwalk0", "bearwalk90", "bearwalk180", "bearwalk270"},
                               {"vlkwalk0", "vlkwalk90", "vlkwalk180", "vlkwalk270"}}};
constexpr Names stand_names = {{{"bearstand0", "bearstand90", "bearstand180", "bearstand270"},
                                {"vlkstand0", "vlkstand90", "vlkstand180", "vlkstand270"}}};
constexpr Names attack_names = {{{"bearattack0", "bearattack90", "bearattack180", "bearattack270"},
                                 {"vlkattack0", "vlkattack90", "vlkattack180", "vlkattack270"}}};

// Any kind but 2 reads the bear's row, so callers sort out kind 0 first. The facing wraps: 270
// gives column 3 and 360 gives column 0.
const char* pick(const Names& names, int kind, int facing) {
    return names[static_cast<size_t>(kind == 2 ? 1 : 0)][static_cast<size_t>(facing / 90) % 4];
}

// The kind and facing of a sprite of one of the tables; kind 0 when it is none of them.
PetSprite find_in(const Names& names, std::string_view sprite) {
    // This is the inverse of pick: "vlkwalk270" is found at [1][3] and gives kind 2, facing 270.
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 4; ++f)
            if (sprite == names[k][f]) return {k + 1, f * 90};
    return {};
}

int pet_kind() { return is_known_kind(gs().pet) ? static_cast<int>(gs().pet) : 0; }
double kind_level(int kind) { return gs().pet_kind(kind).level; }
}  // namespace

const char* pet_walk_sprite(int kind, int facing) { return pick(walk_names, kind, facing); }
const char* pet_stand_sprite(int kind, int facing) { return pick(stand_names, kind, facing); }
const char* pet_attack_sprite(int kind, int facing) { return pick(attack_names, kind, facing); }
PetSprite pet_attack_of(std::string_view sprite) { return find_in(attack_names, sprite); }

// With a field level of 50 the addition is 50 * 4 / 500 = 0.4, so the run speed is 3.4, a bear's
// scale 1.3 and a wolf's 1.2.
double pet_run_speed(double level) { return base_run + field_level(level) * per_level; }
double pet_scale(int kind, double level) {
    return (kind == 2 ? wolf_base_scale : bear_base_scale) + field_level(level) * per_level;
}

void objpet::create() {
    const int kind = pet_kind();
    // Only a bear or a wolf can come along; any other kind makes nothing.
    if (kind == 0) {
        destroy_self();
        return;
    }
    canwound = 1;
    nactiwound = 0;
    chodim = 1;
    stuj = 0;
    set_sprite(pet_stand_sprite(kind, 270));
    // The scale is set once here, while step reads the run speed afresh: a level gained while the
    // pet is out makes it faster but not larger.
    image_xscale = image_yscale = pet_scale(kind, kind_level(kind));
}

void objpet::step() {
    const int kind = pet_kind();
    const objzombie* z = nearest<objzombie>(x, y);
    // This distance doubles as the null guard. Further down z is read only under a to_zombie
    // limit, so the value used when there is no zombie must lie above 350.
    const double to_zombie = z ? box_gap(bbox(), z->bbox()) : unlimited;

    if (to_zombie < chase_below) stuj = 0;
    if (canwound == 0) {  // whatever the pause
        nactiwound += 1;
        // Counting from 0, the value first passes 40 on the 41st step, and the bite is ready again
        // then.
        if (nactiwound > rearm_above) {
            canwound = 1;
            nactiwound = 0;
        }
    }
    scr_find_depth(*this);
    if (gs().heawen != 0 || kind == 0) {
        // After a pause image_speed comes back at the end of the first running step, but speed
        // stays 0 until one of the branches below sets it.
        speed = 0;
        image_speed = 0;
        return;
    }

    World& w = world();
    const double run = pet_run_speed(kind_level(kind));
    if (to_zombie < attack_below) {
        chodim = 0;
        // What lasts from this call is the direction, which the facing below is taken from, so the
        // attack sprite looks at the zombie. The speed it gives is overwritten later in the step.
        w.move_towards_point(*this, z->x, z->y, turn_speed);
    }
    const int facing = undead_facing(direction);
    if (chodim == 1 && stuj == 0) {
        const char* walk = pet_walk_sprite(kind, facing);
        if (sprite_name() != walk) set_sprite(walk);  // the frame carries over
    }
    if (chodim == 0) {
        const char* attack = pet_attack_sprite(kind, facing);
        if (sprite_name() != attack) {
            set_sprite(attack);
            // An attack starts from its first frame, unlike a walk. A change of facing in
            // mid-attack also changes the sprite, so the animation starts over and its end comes
            // later.
            image_index = 0;
        }
        // This creep lasts only if the zombie has got 40 px or more away during the attack; for a
        // nearer one the last speed test sets 0.
        speed = attack_creep;
    }
    if (to_zombie < chase_below) {
        if (chodim == 1) {
            w.step_avoiding(*this, z->x, z->y, around_step);
            speed = run;
            stuj = 0;
        } else {
            stuj = 1;
        }
    }
    const objplayer* p = first<objplayer>();
    const double to_player = p ? box_gap(bbox(), p->bbox()) : unlimited;
    if (p && to_zombie > no_zombie_above && to_player > follow_above && chodim == 1) {
        w.step_avoiding(*this, p->x, p->y, around_step);
        speed = run;
        // The walk sprite was chosen further up, so a pet that was standing gets it only on the
        // next step.
        stuj = 0;
    }
    if (p && to_zombie > no_zombie_above && to_player < stand_below && chodim == 1) {
        // Only a walk sprite is swapped, keeping its own kind and facing; a pet already on its
        // stand sprite gives kind 0 and is left alone.
        const PetSprite walking = find_in(walk_names, sprite_name());
        if (walking.kind != 0) set_sprite(pet_stand_sprite(walking.kind, walking.facing));
        stuj = 1;
        speed = 0;
    }
    if (to_zombie < attack_below) speed = 0;
    image_speed = pet_anim;
}

void objpet::animation_end() {
    const PetSprite attack = pet_attack_of(sprite_name());
    // Walk and stand animations end here too and must change nothing.
    if (attack.kind == 0) return;
    // If the zombie is still nearer than 40, the next running step sets chodim to 0 again and a
    // new attack begins.
    chodim = 1;
    set_sprite(pet_stand_sprite(attack.kind, attack.facing));
    speed = 0;
}

void objpet::push_off(const Instance& partner, double k) { push_apart(*this, partner, k); }

void objpet::draw() {
    const GameState& g = gs();
    if (g.shadowsq > 0 && sprite_index)
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, black, shadow_alpha);
    draw_self();
    const int kind = pet_kind();
    if (g.drawpetname != 1 || kind == 0) return;
    DrawStateGuard keep;
    draw_set_font(Font::fontname);
    draw_set_color(white);
    draw_set_alpha(1);
    draw_set_halign(HAlign::center);
    const auto pk = g.pet_kind(kind);
    draw_text(x, y + (pk.level < tall_from_level ? tag_dy : tall_tag_dy), pet_name_shown(pk.name));
}

namespace {
template <class Partner>
void push_off_scenery(objpet& self, Partner& other) {
    self.push_off(other, scenery_push);
}
void push_off_player(objpet& self, objplayer& player) { self.push_off(player, player_push); }

const Registrar<objpet> registered("objpet", [](TypeBuilder<objpet>& t) {
    t.sprite("bearstand270");
    for (int kind : {1, 2})
        for (int facing : {0, 90, 180, 270})
            t.preloads(pet_walk_sprite(kind, facing), pet_stand_sprite(kind, facing),
                       pet_attack_sprite(kind, facing));
    t.collide(&push_off_scenery<objbarrier>);
    t.collide(&push_off_scenery<objzombie>);
    t.collide(&push_off_scenery<objtorch>);
    t.collide(&push_off_scenery<objstrom>);
    t.collide(&push_off_scenery<objdesertprop1>);
    t.collide(&push_off_scenery<objprop1>);
    t.collide(&push_off_scenery<objprop2>);
    t.collide(&push_off_scenery<objtower>);
    t.collide(&push_off_scenery<objbarikada0>);
    t.collide(&push_off_scenery<objbarikada90>);
    t.collide(&push_off_scenery<objbarikada180>);
    t.collide(&push_off_scenery<objbarikada270>);
    t.collide(&push_off_player);
    t.var("canwound", &objpet::canwound);
    t.var("nactiwound", &objpet::nactiwound);
    t.var("chodim", &objpet::chodim);
    t.var("stuj", &objpet::stuj);
});
}  // namespace

}  // namespace cinder
