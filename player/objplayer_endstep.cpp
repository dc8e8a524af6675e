// The player's end step (autosave, level-up, the cartridge a pause gives an empty magazine, the wave record,
// the music) and his drawing (shadow, sprint after-images, construct preview).
#include <array>
#include <string>

#include "effects/objleveluppart.hpp"
#include "effects/objminalight.hpp"
#include "effects/objnotificationbanners.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/savegame.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double autosave_after = 500;  // the save comes at the 501st end step
constexpr double multiply_below_level = 12;
constexpr double threshold_factor = 1.25, threshold_step = 5;
constexpr double banner_x = -500, banner_y = -500;  // it places itself on the screen
constexpr int light_count = 2;
constexpr double light_dy = -5;
constexpr int spark_count = 25;
constexpr double spark_left = -30, spark_top = -15, spark_w = 60, spark_h = 30;

// Sprint after-images: three copies, one to three frames back, each 2 px further against the facing.
constexpr std::array<double, 3> trail_alpha = {0.4, 0.25, 0.1};
constexpr double trail_step = 2;
constexpr double preview_alpha = 0.5;

// Where the construct preview stands, by facing 0, 90, 180, 270: 1 px nearer than the barricade goes.
struct Ghost {
    const char* sprite;
    double dx, dy;
};
constexpr std::array<Ghost, 4> ghosts = {{{"sprbarikada0", 80, 0},
                                          {"sprbarikada90", 0, -90},
                                          {"sprbarikada180", -80, 0},
                                          {"sprbarikada270", 0, 90}}};
}  // namespace

double next_maxexpe(double maxexpe, double level) {
    return level < multiply_below_level ? maxexpe * threshold_factor : maxexpe + threshold_step;
}

void objplayer::end_step() {
    GameState& g = gs();
    ulozit += 1;
    if (ulozit > autosave_after) {
        ulozit = 0;
        scr_savegame();
    }
    if (g.expe >= g.maxexpe) level_up();
    if (g.heawen == 1 && ammo == 0) {
        ammo += 1;
        if (nammo > 0) nammo -= 1;
    }
    if (g.vlna > g.wavessurvived) g.wavessurvived = g.vlna;
    if (g.sounds == 1 && !sound_is_playing("so_human1")) sound_play("so_human1");
}

void objplayer::level_up() {
    GameState& g = gs();
    g.maxexpe = next_maxexpe(g.maxexpe, g.level);
    g.expe = 0;  // experience beyond the threshold is lost
    g.level += 1;
    instance_create<objnewlevelbg>(banner_x, banner_y);
    for (int k = 0; k < light_count; ++k) instance_create<objminalight>(x, y + light_dy);
    for (int k = 0; k < spark_count; ++k) {
        const double u = random(spark_w), v = random(spark_h);
        instance_create<objleveluppart>(x + spark_left + u, y + spark_top + v);
    }
}

void objplayer::draw() {
    scr_draw_shadow(*this);
    const std::string shown = sprite_name();
    if (sprinting == 1 && is_run_sprite(shown) && sprite_index) {
        const int facing = sprite_facing(shown);
        const double ax = facing == 0 ? -1 : facing == 180 ? 1 : 0;
        const double ay = facing == 90 ? 1 : facing == 270 ? -1 : 0;
        const int n = frame_count();
        const int now = static_cast<int>(image_index) % n;
        for (int k = 1; k <= 3; ++k) {
            const int frame = ((now - k) % n + n) % n;
            draw_sprite_ext(*sprite_index, frame, x + ax * trail_step * k, y + ay * trail_step * k,
                            image_xscale, image_yscale, image_angle, untinted,
                            trail_alpha[static_cast<size_t>(k - 1)]);
        }
    }
    if (mambarikadu == 1 && barikadapressed == 1) {
        const Ghost& ghost = ghosts[static_cast<size_t>(player_facing(direction) / 90)];
        draw_sprite_ext(ghost.sprite, 0, x + ghost.dx, y + ghost.dy, image_xscale, image_yscale, image_angle,
                        untinted, preview_alpha);
    }
}

}  // namespace cinder
