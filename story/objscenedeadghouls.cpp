/*
 * Turns a shot ghoul into a body on the ground. scene_ghoul_shot, called by both cut-scene ghoul
 * types, creates an objscene1dieghoul, whose create adds the blood and a random turn.
 * objscenedeadghoul shares the sprite but starts frozen on the last pose.
 */
#include "story/objscenedeadghouls.hpp"

#include "effects/objbloodysplash.hpp"
#include "game/depths.hpp"
#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;
constexpr double dying_anim = 0.65;
constexpr double turn_from = -50, turn_spread = 100;  // degrees either way from the placed angle
constexpr double dying_scale = 0.85;
constexpr double lying_frame = 19;  // the fall's last pose: the dying ghoul replays from it
const char* const fallen_sprite = "sprscenedieghoul";
}  // namespace

void objscene1dieghoul::create() {
    // Rolled in a statement of its own because C++ leaves the order of evaluating arguments open,
    // so two random calls in one list could swap. The result lies within 10 px either side of x.
    const double sx = x + splash_dx + random(splash_spread);
    instance_create<objbloodysplash>(sx, y + splash_dy + random(splash_spread));
    image_speed = dying_anim;
    image_angle += turn_from + random(turn_spread);
    image_xscale = image_yscale = dying_scale;
}

// The strip runs on from frame 19, so the body does not go through the whole fall again.
void objscene1dieghoul::animation_end() { image_index = lying_frame; }

void objscenedeadghoul::create() {
    image_speed = 0;
    image_angle += turn_from + random(turn_spread);
    image_index = lying_frame;
    scr_find_depth(*this);
}

void scene_ghoul_shot(Instance& ghoul, Instance& bullet) {
    bullet.destroy_self();
    ghoul.destroy_self();
    instance_create<objscene1dieghoul>(ghoul.x, ghoul.y);
}

namespace {
const Registrar<objscene1dieghoul> dying("objscene1dieghoul", [](TypeBuilder<objscene1dieghoul>& t) {
    t.sprite(fallen_sprite).depth(corpse_depth).preloads("objbloodysplash");
});
const Registrar<objscenedeadghoul> dead("objscenedeadghoul",
                                        [](TypeBuilder<objscenedeadghoul>& t) { t.sprite(fallen_sprite); });
}  // namespace

}  // namespace cinder
