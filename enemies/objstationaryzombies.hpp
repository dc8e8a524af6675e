// The zombies that stand on the spot: the tutorial's training zombie and the dungeons' dormant zombie. They
// never walk, attack or bite, and any single bullet kills them; the dormant one wakes into a wave zombie when
// the player comes near.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class standingzombie : public Instance {
public:
    double maxzivot = 10;
    double zivot = 10;
    double cyklus = 0;  // 1 when this step's end step removes it

    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

    // What tells the two kinds apart.
    struct Kind {
        unsigned second_dungeon_tint, fourth_dungeon_tint;
        double third_dungeon_alpha;
        bool wakes;  // turns into a wave zombie when the player comes near
        bool shadow_in_third_dungeon;
    };

protected:
    explicit standingzombie(const Kind& kind) : kind_(kind) {}

private:
    void die_with_rewards();
    const Kind& kind_;
};

// The tutorial's standing target; the explosive barrel kills every one of them at once.
class objtrainzombie : public standingzombie {
public:
    objtrainzombie();
};

// A dungeon's sleeper: it stands until the player comes within 300 px, then a wave zombie takes its place.
class objdungeonzombie : public standingzombie {
public:
    objdungeonzombie();
};

}  // namespace cinder
