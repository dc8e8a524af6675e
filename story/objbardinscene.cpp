/*
 * Runs Bardin's scene as a small state machine on `chod`, using the current sprite's name as the
 * latch that makes each entry action happen once. `step` moves him, fires or drops him;
 * `animation_end` puts the run sprite back after an attack, which releases the latch so that the
 * next `step` fires again. This class never sets `chod` to 2 itself, it only reacts to it.
 */
#include "story/objbardinscene.hpp"

#include "effects/objbloodysplash.hpp"
#include "game/colours.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "story/objpointscenes.hpp"

namespace cinder {

namespace {
constexpr double walk_speed = 4;
constexpr double at_post_below = 6;  // px between his box and the post's
constexpr double muzzle_dx = 10, muzzle_dy = -25;
constexpr double splash_dx = -10, splash_dy = -62, splash_spread = 20;
constexpr double body_depth = 4998;  // under the walkers, once fallen
constexpr double rest_frame = 30;
constexpr double tag_dy = -95;
const char* const attack_sprite = "bardinattack90";
const char* const death_sprite = "bardindeath";
const char* const between_shots_sprite = "Bardinrun270";
}  // namespace

void BardinScene::create() {
    image_speed = anim_;
    chod = first_chod_;
}

void BardinScene::step() {
    // Sorting stops at death, or it would overwrite `body_depth` on the following step.
    if (chod < 2) scr_find_depth(*this);
    const objbardinpointscene1* post = first<objbardinpointscene1>();
    // He is aimed again on each step, so he follows a post that moves. With no post in the room he
    // gets no speed here and stays at `chod` 0.
    if (chod == 0 && post) {
        direction = point_direction(x, y, post->x, post->y);
        speed = walk_speed;
    }
    // Comes before the shooting test below, so he stops and fires in the very step he arrives.
    if (post && chod == 0 && world().gap(*this, type_id<objbardinpointscene1>()) < at_post_below) chod = 1;
    // Once the death sprite is set this block is closed, so the splash and the sound come once.
    // The splash lands within 10 px either side of `x` and 42 to 62 px above `y`: a roll of 15
    // puts it at x + 5.
    if (chod == 2 && sprite_name() != death_sprite) {
        speed = 0;
        image_index = 0;
        set_sprite(death_sprite);
        const double sx = x + splash_dx + random(splash_spread);
        instance_create<objbloodysplash>(sx, y + splash_dy + random(splash_spread));
        sound_play("so_playerdeath");
        depth = body_depth;
    }
    // The second build starts at `chod` 1 with the run sprite, so it fires on its first step.
    if (chod == 1 && sprite_name() != attack_sprite) {
        speed = 0;
        set_sprite(attack_sprite);
        image_index = 0;
        instance_create<objplayerkulka90>(x + muzzle_dx, y + muzzle_dy);
        sound_play("so_shot1");
    }
}

void BardinScene::animation_end() {
    const std::string s = sprite_name();
    if (s == attack_sprite) set_sprite(between_shots_sprite);
    if (s == death_sprite) {
        // Holds the fallen pose; with the speed left on, the death animation would start over.
        image_index = rest_frame;
        image_speed = 0;
    }
}

void BardinScene::draw() {
    scr_draw_shadow(*this);
    if (chod >= 2) return;
    draw_set_font(Font::fontname);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::top);
    draw_set_color(white);
    draw_text(x, y + tag_dy, "Bardin");
    // Puts the alignment back to left for whatever draws next.
    draw_set_halign(HAlign::left);
}

namespace {
template <class T>
void bardin(TypeBuilder<T>& t) {
    t.sprite(between_shots_sprite)
        .preloads(attack_sprite, death_sprite, "objbloodysplash",
                  "objplayerkulka90");  // and the shot he fires
    t.var("chod", static_cast<double T::*>(&BardinScene::chod));
}
const Registrar<objbardinscene1> r1("objbardinscene1", bardin<objbardinscene1>);
const Registrar<objbardinscene2> r2("objbardinscene2", bardin<objbardinscene2>);
}  // namespace

}  // namespace cinder
