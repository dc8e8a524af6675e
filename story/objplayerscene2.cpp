/*
 * Fires the hero's shots with the current sprite as the only state: any sprite but the attack one
 * means a shot is due. step switches to the attack and fires, animation_end switches back, and so
 * the length of the attack strip sets the rate of fire.
 */
#include "story/objplayerscene2.hpp"

#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "story/objghoulscene2.hpp"

namespace cinder {

namespace {
constexpr double anim = 0.5;
constexpr double first_frame = 5;  // the first attack starts late in its strip: the first shot comes soon
constexpr double muzzle_dx = 30, muzzle_dy = -30;
constexpr int leave_below = 5;  // ghouls left
const char* const attack_sprite = "playerattack180b";
const char* const stand_sprite = "playerstand180b";
}  // namespace

void objplayerscene2::create() {
    image_speed = anim;
    // Carried over into the first attack, which so ends sooner and brings the second shot forward.
    image_index = first_frame;
}

void objplayerscene2::step() {
    if (sprite_name() != attack_sprite) {
        set_sprite(attack_sprite);  // the frame stays
        instance_create<objplayerkulka180>(x + muzzle_dx, y + muzzle_dy);
        sound_play("so_shot3");
    }
    scr_find_depth(*this);
    // Five ghouls left keep the scene going; four end it.
    if (count<objghoulscene2>() < leave_below) room_goto("introscene3");
}

void objplayerscene2::animation_end() {
    if (sprite_name() == attack_sprite) set_sprite(stand_sprite);
}

void objplayerscene2::draw() { scr_draw_shadow(*this); }

namespace {
const Registrar<objplayerscene2> registered("objplayerscene2", [](TypeBuilder<objplayerscene2>& t) {
    t.sprite(stand_sprite).preloads(attack_sprite);
});
}  // namespace

}  // namespace cinder
