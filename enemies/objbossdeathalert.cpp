/*
 * Fades a banner in and out over the view and, while it lives, settles the first win of the
 * current dungeon. create resets the counters and plays the sound; step then looks for a boss and
 * a completion flag still at 0, and if it finds both it grants the reward once. The gold travels
 * through the boss: step adds to its goldikyy, and the treasure reads that sum only when it is
 * picked up. draw works from the alpha and the vydrawuj that step left.
 */
#include "enemies/objbossdeathalert.hpp"

#include <array>

#include "enemies/objakolyta.hpp"
#include "enemies/objpoklad.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double banner_xscale = 2.4;
constexpr int start_alpha = 10, rise = 20, rise_below = 950, turn_above = 930, fall = 8, gone_below = 10;
constexpr int words_above = 350;
constexpr double centre_x = 640, centre_y = 250, title_y = 200, line_y = 270;
constexpr double treasure_dy = 1;  // dropped just below the body, so it slides off it downward
constexpr double gold_per_dungeon = 1000;

constexpr const char* mines_line = "Landmine cooldown decreased!";
constexpr const char* barricades_line = "Barricade cooldown decreased!";
constexpr std::array<const char*, dungeon_count> reward_lines = {mines_line, barricades_line, mines_line,
                                                                 barricades_line};
constexpr std::array<double GameState::*, dungeon_count> completed = {&GameState::dung1c, &GameState::dung2c,
                                                                      &GameState::dung3c, &GameState::dung4c};
}  // namespace

void objbossdeathalert::create() {
    image_xscale = banner_xscale;
    image_yscale = 1;
    alpha1000_ = start_alpha;
    image_alpha = alpha1000_ / 1000.0;
    image_speed = 0;
    chod = vydrawuj = 0;
    sound_play("so_levelup");
}

void objbossdeathalert::step() {  // paused or not
    GameState& g = gs();
    // The first win goes by the dungeon the player is in, as the reward line does.
    const int d = dungeon_of(g.dialog);
    objakolyta* boss = first<objakolyta>();
    // With no boss present the flag stays 0 and the test repeats next step. Once set to 1 it
    // blocks a second reward, from this banner or a later one. Index 2, the third dungeon, adds
    // 3000 gold.
    if (d >= 0 && boss && g.*completed[static_cast<size_t>(d)] == 0) {
        g.*completed[static_cast<size_t>(d)] = 1;
        vydrawuj = d + 1;
        instance_create<objpoklad>(boss->x, boss->y + treasure_dy);
        boss->goldikyy += gold_per_dungeon * (d + 1);
    }
    keep_at_view_corner(centre_x, centre_y);
    // From 10 the alpha reaches 950 in step 47, turns, and loses 8 in that same step, leaving 942.
    // It then takes 117 more steps to get to 6, so the banner goes in step 164.
    if (chod == 0 && alpha1000_ < rise_below) alpha1000_ += rise;
    if (alpha1000_ > turn_above) chod = 1;
    if (chod == 1) alpha1000_ -= fall;
    image_alpha = alpha1000_ / 1000.0;
    if (alpha1000_ < gone_below) destroy_self();
}

void objbossdeathalert::draw() {
    const Vec2 c = world().view_corner();
    // The banner's blend is left to the game: white keeps its own colours.
    draw_sprite_ext("sprnewlevelbg", image_index, c.x + centre_x, c.y + centre_y, image_xscale, image_yscale,
                    image_angle, white, image_alpha);
    if (alpha1000_ <= words_above) return;
    const DrawStateGuard keep;
    draw_set_alpha(1);
    draw_set_color(white);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::middle);
    draw_set_font(Font::fonttitle);
    draw_text(c.x + centre_x, c.y + title_y, "DUNGEON COMPLETED");
    const int d = dungeon_of(gs().dialog);
    // vydrawuj is set only by the banner that recorded the first win, so a repeat win shows the
    // title alone.
    if (d >= 0 && vydrawuj == d + 1) {
        draw_set_font(Font::fontsmall);
        draw_text(c.x + centre_x, c.y + line_y, reward_lines[static_cast<size_t>(d)]);
    }
}

namespace {
const Registrar<objbossdeathalert> registered("objbossdeathalert", [](TypeBuilder<objbossdeathalert>& t) {
    t.sprite("sprnewlevelbg").depth(banner_depth).preloads("objpoklad");
    t.var("vydrawuj", &objbossdeathalert::vydrawuj);
    t.var("chod", &objbossdeathalert::chod);
});
}  // namespace

}  // namespace cinder
