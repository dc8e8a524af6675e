/*
 * Draws the chosen pet over its own shadow and keeps its sprite and size in line with the game
 * state. An objinmenuplayer in the room marks the camp: there step sizes the figure once and a tap
 * opens the pet menu, while elsewhere step sizes it anew each time and taps do nothing.
 */
#include "frontend/objinmenupet.hpp"

#include <array>

#include "frontend/objinmenuplayer.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double pet_image_speed = 0.6;
constexpr double base_scale = 0.9;
constexpr double scale_per_level = 4.0 / 500.0;
constexpr double camp_shrink = 0.21;
constexpr double shadow_drop = 16;
constexpr double shadow_alpha = 0.5;
constexpr std::array<const char*, pet_kind_count> figure_by_kind = {"inmenumedved",
                                                                    "inmenuvlk"};  // bear, wolf
}  // namespace

void objinmenupet::create() {
    image_speed = pet_image_speed;
    image_xscale = image_yscale = 1;
    scr_find_depth(*this);
    ubrano = 0;
}

void objinmenupet::step() {
    const GameState& g = gs();
    const bool on_camp = count<objinmenuplayer>() > 0;
    // Without this return the figure would be sized again in every camp step; a pet or level
    // changed later does not show until the figure is created anew.
    if (on_camp && ubrano != 0) return;
    if (g.pet == 1 || g.pet == 2) {
        const int kind = static_cast<int>(g.pet);
        set_sprite(figure_by_kind[kind - 1]);
        // At level 50 this gives 0.9 + 50 * 0.008 = 1.3, and 1.09 after the camp's shrink.
        image_xscale = image_yscale = base_scale + g.pet_kind(kind).level * scale_per_level;
    }
    if (on_camp) {
        image_xscale -= camp_shrink;
        image_yscale -= camp_shrink;
        ubrano = 1;
    }
}

void objinmenupet::pointer_released_on() {
    if (count<objinmenuplayer>() == 0) return;
    sound_play("so_buttonhit1");
    room_goto("petmenu");
}

void objinmenupet::draw() {
    if (gs().pet <= 0) return;
    if (sprite_index)
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, 0, shadow_alpha);
    draw_self();
}

namespace {
const Registrar<objinmenupet> registered("objinmenupet", [](TypeBuilder<objinmenupet>& t) {
    t.sprite("inmenumedved");
    t.var("ubrano", &objinmenupet::ubrano);
});
}  // namespace

}  // namespace cinder
