// The wild rooms' exits: fourteen one-way trails out of the free roam's rooms. Touching one tells the next
// room where the player comes from (an arrival code in `dialog`), which trees it grows and which end screen a
// death there shows, then opens it.
#pragma once

#include <array>

#include "platform/instance.hpp"

namespace cinder {

class objplayer;

struct WildExit {
    const char* type;  // the exit's object type, standing in wild room `from`
    const char* from;
    const char* to;
    double code;       // the arrival code for `dialog`
    double typstromu;  // the tree kind of the room it opens
    double chosenmap;  // the map whose end screen a death there shows
};

// clang-format off
inline constexpr std::array<WildExit, 14> wild_exits = {{
    {"objteleroom1to2", "wildroom1", "wildroom2", 250, 0, 0},
    {"objteleroom1to5", "wildroom1", "wildroom5", 288, 1, 2},
    {"objteleroom2to1", "wildroom2", "wildroom1", 201, 0, 0},
    {"objteleroom2to3", "wildroom2", "wildroom3", 260, 2, 3},
    {"objteleroom3to2", "wildroom3", "wildroom2", 252, 0, 0},
    {"objteleroom3to4", "wildroom3", "wildroom4", 270, 1, 2},
    {"objteleroom4to3", "wildroom4", "wildroom3", 265, 2, 3},
    {"objteleroom4to5", "wildroom4", "wildroom5", 280, 1, 2},
    {"objteleroom5to4", "wildroom5", "wildroom4", 276, 1, 2},
    {"objteleroom5to1", "wildroom5", "wildroom1", 290, 0, 1},
    {"objteleroom5to6", "wildroom5", "wildroom6", 310, 1, 0},
    {"objteleroom6to5", "wildroom6", "wildroom5", 289, 1, 2},
    {"objteleroom6to7", "wildroom6", "wildroom7", 330, 3, 4},
    {"objteleroom7to6", "wildroom7", "wildroom6", 311, 1, 0},
}};
// clang-format on

// One exit type per entry of the table.
template <int N>
class objteleroom : public Instance {
public:
    void touch_player(objplayer&);
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back(wild_exits[N].to); }
};

}  // namespace cinder
