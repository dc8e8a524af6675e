// The dungeon boss, one type for all four dungeons: which boss it is follows the dungeon mode. It keeps its
// aura, casts its spells and summons zombies while the player is near, is hurt by bullets only from close by
// and by mines from anywhere, and once dead makes the completion banner and later sends the game back to the
// camp.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

class objakolyta : public Instance {
public:
    double zivot = 0;        // hit points; below 1 the boss dies
    double maxzivot = 0;     // hit points by dungeon
    double hodspell = 0;     // spell timer: counts while the player is near, kept while he is away
    double cyklus = 0;       // 1 from the step of death on
    double skoncito = 0;     // unpaused steps dead with no treasure lying; above 200 the game leaves
    double createdonce = 0;  // 1 once the completion banner is made
    double goldikyy = 0;     // what the treasure pays, raised by the banner on a first win

    void create() override;
    void step() override;
    void end_step() override;
    void animation_end() override;
    void draw() override;

    // The dungeon this boss belongs to, 0 to 3 (the first one outside the dungeon modes).
    int dungeon() const;
    // A land mine touching the boss: 250 points at any distance.
    void hit_by_mine();

private:
    void cast_and_summon();
    void summon(double at_x, double at_y, int lights);
    void hurt_by_touching_mines();
    bool resting_ = false;  // the death animation has ended on its last frame
};

}  // namespace cinder
