/*
 * Drives a soldier from three inputs: the nearest zombie, his order point and the player's
 * pointer. step first handles selection and death, stops there if paused, and otherwise picks
 * between striking, chasing, walking to the order point and standing. chodim and stuj carry that
 * choice between steps: chodim drops to 0 when a strike begins and animation_end raises it again,
 * so a strike plays out even if the zombie leaves. The pointer handler writes the order point that
 * later steps walk to, while collision handlers take hit points and push bodies apart.
 */
#include "enemies/objpesak.hpp"

#include <array>
#include <string>

#include "effects/objbloodysplash.hpp"
#include "enemies/enemykit.hpp"
#include "enemies/objgothere.hpp"
#include "enemies/objmousepressed.hpp"
#include "enemies/objpesakdeath.hpp"
#include "enemies/objwoundcollider.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/objjoystick.hpp"
#include "player/objplayer.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"

namespace cinder {

namespace {
constexpr double base_hp = 4;                                 // 5 with chance 1/2
constexpr double order_spread_x = 400, order_spread_y = 320;  // the first order point lies around the player
constexpr double soldier_scale = 0.85;

// The selection area around his position, and the strip at the screen's right edge that selects nobody.
constexpr double select_left = -55, select_top = -100, select_right = 55, select_bottom = 25;
constexpr double select_strip_from = 1070;

constexpr double attack_gap = 40;  // nearer than this he strikes
constexpr double chase_gap = 300;  // nearer than this he goes for the zombie
constexpr double home_gap = 299;   // beyond this no zombie holds him
// The two limits differ so that he does not flicker between states: pushed to 70 px he goes on
// standing, and only past 85 does he set off, to stop again under 61.
constexpr double walk_home_above = 85, stand_below = 61;
constexpr double blow_ahead = 50;
constexpr double attack_creep = 0.1;
constexpr double step_len = 0.1, walk_speed = 3.5;
constexpr double anim = 0.7;

constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;
constexpr double push = 5, player_push = 3;

constexpr double bar_w = 80, bar_h = 8, bar_dx = -40, bar_dy = -90;
constexpr double fill_w = 78, fill_h = 6, fill_dx = -39, fill_dy = -89;
constexpr double bar_shown_above = 0.999;
constexpr double arrow_head = 10, arrow_shadow = 2;
constexpr unsigned order_green = 65280;

// Reached by name until they are built: the barricades, the tower, the pet and the tutorial's barrel.
const std::array<TypeRef, 7> pushed_off_by_name = {
    TypeRef("objbarikada0"), TypeRef("objbarikada90"), TypeRef("objbarikada180"), TypeRef("objbarikada270"),
    TypeRef("objtower"),     TypeRef("objpet"),        TypeRef("objbombbarrel")};

template <class Partner>
void collision_pushoff(objpesak& self, Partner& other) {
    push_apart(self, other, push);
}
void collision_player(objpesak& self, objplayer& player) { push_apart(self, player, player_push); }
}  // namespace

std::string pesak_sprite(const char* stance, int facing) {
    return std::string("pesak") + stance + std::to_string(facing);
}

void objpesak::create() {
    maxzivot = base_hp;
    if (die(2)) maxzivot += 1;
    zivot = maxzivot;
    const objplayer* p = first<objplayer>();
    const double px = p ? p->x : x, py = p ? p->y : y;
    // At most 200 px to either side and 160 px above or below the player, or around his own spot
    // if there is no player.
    gox = px - order_spread_x / 2 + random(order_spread_x);
    goy = py - order_spread_y / 2 + random(order_spread_y);
    chosen = 0;
    chodim = 1;
    stuj = 0;
    direction = 0;
    image_xscale = image_yscale = soldier_scale;
    set_sprite(pesak_sprite("stand", 0));
}

void objpesak::select_by_probe() {
    if (chosen != 0 || count<objmousepressed>() == 0) return;
    World& w = world();
    if (!(w.pointer_room().x < w.view_corner().x + select_strip_from)) return;
    // Each soldier tests his own area, 110 by 125 px, so one press can select several who stand
    // together.
    if (!collision_rectangle<objmousepressed>(x + select_left, y + select_top, x + select_right,
                                              y + select_bottom))
        return;
    chosen = 1;
    sound_play("so_subgroupselection");
}

void objpesak::attack_sprite_and_blow(int facing) {
    const std::string want = pesak_sprite("attack", facing);
    // The sprite name doubles as the record that this strike's blow is already placed. step calls
    // this throughout a strike, and without the return each call would create another collider.
    if (sprite_name() == want) return;
    set_sprite(want);
    image_index = 0;
    // One blow for each attack animation, a new one when the facing turns mid-attack.
    const double bx = facing == 0 ? blow_ahead : facing == 180 ? -blow_ahead : 0;
    // y grows downward, so facing 90, which is up, puts the blow at y - 50.
    const double by = facing == 90 ? -blow_ahead : facing == 270 ? blow_ahead : 0;
    instance_create<objwoundcollider>(x + bx, y + by);
}

void objpesak::step() {
    World& w = world();
    select_by_probe();  // also while paused
    // Tested before the pause check, so bites taken during a pause still kill. The return keeps
    // the rest of the step from acting for a destroyed soldier.
    if (zivot < 1) {
        destroy_self();
        instance_create<objpesakdeath>(x, y);
        return;
    }
    // With no zombie the gap is unlimited: every "within" test fails and every "beyond" test passes.
    const objzombie* z = nearest<objzombie>(x, y);
    const double gap = gap_to<objzombie>(*this);
    if (z && gap < chase_gap && stuj != 0) stuj = 0;
    scr_find_depth(*this);
    if (gs().heawen != 0) {
        speed = 0;
        image_speed = 0;
        return;
    }
    // z needs no test of its own here, since a gap under 40 means there is a zombie. Turning him
    // before the facing is taken aims both the sprite and the blow.
    if (gap < attack_gap) {
        chodim = 0;
        direction = point_direction(x, y, z->x, z->y);
    }
    const int facing = undead_facing(direction);
    if (chodim == 1 && stuj == 0) set_sprite(pesak_sprite("walk", facing));
    if (chodim == 0) attack_sprite_and_blow(facing);
    if (chodim == 0) speed = attack_creep;
    if (z && gap < chase_gap) {
        if (chodim == 1) {
            w.step_avoiding(*this, z->x, z->y, step_len);
            speed = walk_speed;
            stuj = 0;
        } else {
            stuj = 1;
        }
    }
    const double home = w.gap_to_point(*this, gox, goy);
    // A zombie in chase range outranks the order, which stays in gox and goy and is taken up again
    // when none is near. chodim must be 1, so walking home does not cut a strike short.
    if (gap > home_gap && home > walk_home_above && chodim == 1) {
        w.step_avoiding(*this, gox, goy, step_len);
        speed = walk_speed;
        stuj = 0;
    }
    if (gap > home_gap && home < stand_below && chodim == 1) {
        if (sprite_name().rfind("pesakwalk", 0) == 0)
            set_sprite(pesak_sprite("stand", undead_facing(direction)));
        stuj = 1;
        speed = 0;
    }
    // Has the last word on speed: attack_creep survives only when the zombie has moved out of
    // reach during the strike.
    if (gap < attack_gap) speed = 0;
    image_speed = anim;
}

void objpesak::end_step() {
    // The push-offs from types reached by name, right after the collision phase.
    for (const TypeRef& t : pushed_off_by_name)
        each_touching(*this, t, [&](Instance& o) { push_apart(*this, o, push); });
}

void objpesak::animation_end() {
    if (sprite_name().rfind("pesakattack", 0) != 0) return;  // walking and standing simply loop
    chodim = 1;
    // Leaving the attack sprite is what allows the next blow: with the zombie still in reach, step
    // sets chodim to 0 again, finds a different sprite and strikes anew.
    set_sprite(pesak_sprite("stand", undead_facing(direction)));
    speed = 0;
}

void objpesak::global_pointer_released() {
    if (gs().heawen != 0 || chosen != 1) return;  // a release while paused keeps the selection
    const Vec2 p = world().pointer_room();
    // An order point nearer than 61 px already counts as reached, so a soldier standing there
    // stays put.
    gox = p.x;
    goy = p.y;
    chosen = 0;
    instance_create<objgothere>(p.x, p.y);
    sound_play("so_blinkbirth");
}

void objpesak::bitten_by(objzombie& zombie) {
    // Whatever the pause.
    zombie.chodim = 0;
    // Contact can last many steps, so disarming the flag limits the cost to one hit point per
    // arming. Another soldier touching the same zombie is then spared too.
    if (zombie.zranimbarikadu == 1) {
        zivot -= 1;
        play_metal_sound();
        const double dx = random(splash_spread);
        const double dy = random(splash_spread);
        instance_create<objbloodysplash>(x + splash_dx + dx, y + splash_dy + dy);
        zombie.zranimbarikadu = 0;
    }
    push_apart(*this, zombie, push);
}

void objpesak::touch_joyterritory(objjoyterritory&) { chosen = 0; }

void objpesak::draw() {
    const GameState& g = gs();
    const bool marked = g.heawen == 0 && chosen == 1;
    if (marked) draw_sprite_ext("sprtargets", 1, x, y, 1, 1, 0, white, 1);
    if (zivot < maxzivot && zivot > bar_shown_above) {
        draw_sprite_stretched_ext("allhphud", 0, x + bar_dx, y + bar_dy, bar_w, bar_h, black, 1);
        // With 3 of 4 hit points the fill is 78 * 3/4 = 58.5 px wide. It starts 1 px inside the
        // bar, which leaves a black edge.
        draw_sprite_stretched_ext("allhphud", 0, x + fill_dx, y + fill_dy, fill_w * (zivot / maxzivot),
                                  fill_h, untinted, 1);
    }
    if (marked) {
        const Vec2 p = world().pointer_room();
        const unsigned was = draw_get_color();
        draw_set_color(black);
        draw_arrow(x - arrow_shadow, y - arrow_shadow, p.x - arrow_shadow, p.y - arrow_shadow, arrow_head);
        draw_set_color(order_green);
        draw_arrow(x, y, p.x, p.y, arrow_head);
        draw_set_color(was);
    }
    if (g.shadowsq > 0)
        scr_draw_shadow(*this);
    else
        draw_self();
}

namespace {
const Registrar<objpesak> registered("objpesak", [](TypeBuilder<objpesak>& t) {
    t.sprite("pesakstand0")
        .preloads("sprtargets", "allhphud", "objpesakdeath", "objgothere", "objbloodysplash");
    // step builds these names at run time, so all 12 pairs of stance and facing are listed here
    // for loading.
    for (const char* stance : {"walk", "stand", "attack"})
        for (int facing : {0, 90, 180, 270}) t.preloads(pesak_sprite(stance, facing));
    t.var("zivot", &objpesak::zivot);
    t.var("maxzivot", &objpesak::maxzivot);
    t.var("gox", &objpesak::gox);
    t.var("goy", &objpesak::goy);
    t.var("chosen", &objpesak::chosen);
    t.var("chodim", &objpesak::chodim);
    t.var("stuj", &objpesak::stuj);
    t.collide(&objpesak::bitten_by);
    t.collide(&objpesak::touch_joyterritory);
    t.collide(&collision_pushoff<objbarrier>);
    t.collide(&collision_pushoff<objtorch>);
    t.collide(&collision_pushoff<objstrom>);
    t.collide(&collision_pushoff<objprop1>);
    t.collide(&collision_pushoff<objprop2>);
    t.collide(&collision_pushoff<objdesertprop1>);
    t.collide(&collision_pushoff<objpesak>);
    t.collide(&collision_player);
});
}  // namespace

}  // namespace cinder
