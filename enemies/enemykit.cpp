#include "enemies/enemykit.hpp"

#include <array>

#include "game/sound.hpp"

namespace cinder {

namespace {
constexpr double max_paid_level = 50;                             // from this level kills pay no experience
constexpr std::array<double, 4> exp_wave_steps = {4, 9, 14, 19};  // one more point beyond each
constexpr double gold_base = 2;
constexpr int gold_dice = 4;  // each die of 2 adds one more
}  // namespace

void pay_kill_reward(bool round_gold) {
    GameState& g = gs();
    if (g.level < max_paid_level) {
        g.expe += 1;
        for (double w : exp_wave_steps)
            if (g.vlna > w) g.expe += 1;
    }
    g.penize += gold_base;
    if (round_gold) g.lastgoldacquired += gold_base;
    for (int k = 0; k < gold_dice; ++k)
        if (die(2)) {
            g.penize += 1;
            if (round_gold) g.lastgoldacquired += 1;
        }
}

void play_wound_sound() {
    if (die(3))
        sound_play("so_wound1");
    else if (die(2))
        sound_play("so_wound2");
    else
        sound_play("so_wound3");
}

}  // namespace cinder
