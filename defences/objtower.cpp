/*
 * Builds a tower, runs its shot timer and lets zombies wear it down. create fixes sprite and hit
 * points from the kind and level in the game state, while step reads the kind again for the
 * timer's rate. Collisions with zombies go to bitten_by, which lowers zivot; step then checks it
 * and does the collapse. A shot is just a new objtowerarrow, which picks its own target.
 */
#include "defences/objtower.hpp"

#include "defences/defencekit.hpp"
#include "defences/objtowerarrow.hpp"
#include "effects/objdirtsplash.hpp"
#include "enemies/objzombie.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double tower_scale = 1.2;
constexpr double tower_anim = 0.75;
constexpr double start_frames = 10;  // the first frame is drawn from [0, this)
constexpr double scout_hp = 10, guard_hp = 20;
constexpr double hp_per_level = 0.5;
constexpr double scout_timer_rate = 0.5, guard_timer_rate = 1;
// A scout adds 0.5 a step, so it first passes 90 at step 181 (90.5); a guard adds 1 and passes at
// step 91.
constexpr double shoot_above = 90;  // the timer must pass this
constexpr double shot_range = 400;  // a zombie's box gap must be below this
constexpr double arrow_dy = -70;    // arrows leave from the platform

constexpr int fall_puffs = 15;
constexpr double fall_spread = 120;
constexpr int bite_puffs = 3;
constexpr double bite_spread_x = 80, bite_spread_y = 20;

constexpr double bar_w = 120, bar_h = 10, bar_dx = -60, bar_dy = -170;
constexpr double fill_w = 118, fill_h = 8, fill_dx = -59, fill_dy = -169;
constexpr double bar_shown_above = 0.999;

int kind() { return static_cast<int>(gs().tower); }
}  // namespace

void objtower::create() {
    const GameState& g = gs();
    // Only a scout or a guard can be built; any other kind makes nothing.
    if (!is_known_kind(g.tower)) {
        destroy_self();
        return;
    }
    image_index = random(start_frames);
    shottimer = 0;
    image_xscale = image_yscale = tower_scale;
    const int k = kind();
    set_sprite(k == 1 ? "sprtower1" : "sprtower2");
    // Set once, so a later upgrade does not reach a standing tower. A scout with a field level of
    // 4 gets 10 + 4 * 0.5 = 12.
    maxzivot = (k == 1 ? scout_hp : guard_hp) + field_level(g.tower_kind(k).level) * hp_per_level;
    zivot = maxzivot;
    scr_find_depth(*this);
    image_speed = tower_anim;
}

void objtower::step() {
    const GameState& g = gs();
    const bool paused = g.heawen != 0;
    image_speed = paused ? 0 : tower_anim;
    if (!paused) shottimer += g.tower == 1 ? scout_timer_rate : g.tower == 2 ? guard_timer_rate : 0;

    if (!paused && shottimer > shoot_above && gap_to<objzombie>(*this) < shot_range) {
        instance_create<objtowerarrow>(x, y + arrow_dy);
        shottimer = 0;
    }

    // A half point buys no extra bite: 10.5 is down to 0.5 after ten bites and falls then, just as
    // 10 does.
    if (zivot < 1) {  // falls whatever the pause
        for (int k = 0; k < fall_puffs; ++k) {
            // Separate statements fix the order of the two draws; as call arguments their order
            // would be unspecified.
            const double dx = random(fall_spread);
            const double dy = random(fall_spread);
            instance_create<objdirtsplash>(x - fall_spread / 2 + dx, y - fall_spread / 2 + dy);
        }
        sound_play("so_cratedeath");
        destroy_self();
    }
}

void objtower::bitten_by(objzombie& zombie) {
    // Comes before the bite test, so the zombie is stopped on contact between bites too.
    zombie.chodim = 0;
    if (zombie.zranimbarikadu != 1) return;
    zivot -= 1;
    play_crate_bash();
    for (int k = 0; k < bite_puffs; ++k) {
        const double dx = random(bite_spread_x);
        const double dy = random(bite_spread_y);
        instance_create<objdirtsplash>(x - bite_spread_x / 2 + dx, y - bite_spread_y / 2 + dy);
    }
    // Uses up the bite: further contact costs nothing until the flag is 1 again.
    zombie.zranimbarikadu = 0;
}

void objtower::draw() {
    scr_draw_shadow(*this);
    if (zivot < maxzivot && zivot > bar_shown_above) {
        draw_sprite_stretched_ext("allhphud", 0, x + bar_dx, y + bar_dy, bar_w, bar_h, black, 1);
        // At 6 of 12 hit points the fill is 118 * 0.5 = 59 wide.
        draw_sprite_stretched_ext("allhphud", 0, x + fill_dx, y + fill_dy, fill_w * (zivot / maxzivot),
                                  fill_h, untinted, 1);
    }
}

namespace {
const Registrar<objtower> registered("objtower", [](TypeBuilder<objtower>& t) {
    t.sprite("sprtower1").preloads("sprtower2", "allhphud", "objtowerarrow", "objdirtsplash");
    t.collide(&objtower::bitten_by);
    t.var("zivot", &objtower::zivot);
    t.var("maxzivot", &objtower::maxzivot);
    t.var("shottimer", &objtower::shottimer);
});
}  // namespace

}  // namespace cinder
