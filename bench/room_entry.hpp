// The way the game comes to each room the entry benchmarks enter: the room it is entered from, with what the
// game has set by then (the chosen map, the level that opens the dungeons, a death that ends the round), so
// that the room before may make ready what it leads to as it does in play.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine.hpp"
#include "platform/instance.hpp"
#include "platform/room_draw.hpp"
#include "platform/world.hpp"

namespace cinder::bench {

struct Approach {
    const char* room;
    const char* before;  // none for the game's first room
    double chosenmap = 0;
    double level = 1;
    bool dying = false;  // the player's death in the room before opens the room
};

// The camp and its screens, the logo, the five wave maps (each chosen in the camp), the dungeons (from the
// bosses screen, at a level that opens them all), an end-of-round screen (after a death in room1), the wild
// rooms (each from the one whose exit leads to it) and the tutorial's rooms in the order it plays them.
inline constexpr Approach approaches[] = {
    {"logoroom", nullptr},
    {"gamemenu", "logoroom"},
    {"armory", "gamemenu"},
    {"weaponry", "gamemenu"},
    {"capemenu", "gamemenu"},
    {"fortressmenu", "gamemenu"},
    {"towersmenu", "gamemenu"},
    {"petmenu", "gamemenu"},
    {"options", "gamemenu"},
    {"statisticsroom", "gamemenu"},
    {"leaderboardsroom", "gamemenu"},
    {"room2", "gamemenu", 0},
    {"room1", "gamemenu", 1},
    {"room4", "gamemenu", 2},
    {"room3", "gamemenu", 3},
    {"room5", "gamemenu", 4},
    {"dung1", "capemenu", 0, 60},
    {"dung2", "capemenu", 0, 60},
    {"dung3", "capemenu", 0, 60},
    {"dung4", "capemenu", 0, 60},
    {"gamefinishedroom", "room1", 1, 1, true},
    {"wildroom1", "gamemenu"},
    {"wildroom2", "wildroom1"},
    {"wildroom3", "wildroom2"},
    {"wildroom4", "wildroom3"},
    {"wildroom5", "wildroom4"},
    {"wildroom6", "wildroom5"},
    {"wildroom7", "wildroom6"},
    {"introscene1", "gamemenu"},
    {"introscene2", "introscene1"},
    {"scene4", "introscene2"},
    {"scene1", "scene4"},
    {"scene2", "scene1"},
    {"introscene3", "scene2"},
    {"storyroom1", "introscene3"},
};

inline const Approach& approach_to(std::string_view room) {
    for (const Approach& a : approaches)
        if (room == a.room) return a;
    return approaches[0];
}

// Opens the room before `a.room` with what the game has set on the way there. The game's first room is
// opened as the game starts (see Engine::start), before its first frame: the frame it is entered in is that.
// CINDER_BENCH_NOTHING_AHEAD set makes no room's textures ahead, to compare.
inline void open_room_before(Engine& eng, const Approach& a) {
    make_rooms_ahead(std::getenv("CINDER_BENCH_NOTHING_AHEAD") == nullptr);
    World& w = eng.world;
    w.globals().set("chosenmap", Value(a.chosenmap));
    w.globals().set("level", Value(a.level));
    eng.start(a.before ? a.before : a.room);
    if (a.dying)
        for (Instance* i : w.instances())
            if (i->alive() && i->info().name == "objplayer") i->set_var("zivot", Value(0));
}

// The time between two frames as the game's loop spends it: the work for the rooms ahead, until shortly
// before the next step is due after the frame that began at `frame_began` (a performance-counter value).
inline void between_frames(Engine& eng, uint64_t frame_began) {
    eng.between_frames(frame_began + uint64_t((step_seconds - between_frames_margin) *
                                              double(SDL_GetPerformanceFrequency())));
}

// Enters `a.room` from the room before it (the first room is entered already).
inline void enter(Engine& eng, const Approach& a) {
    if (a.before) eng.world.start_room(a.room);
}

}  // namespace cinder::bench
