// The room order: the first room opens at start-up; "next room" follows this list.
#include "platform/engine.hpp"

namespace {
// Initialising this constant is what makes the call: the lambda runs once during static
// initialisation, and its value serves no other purpose.
const bool registered = [] {
    // Position matters as well as spelling: a room put between two others becomes the "next room"
    // of the one before it. After dung4, for example, comes gamefinishedroom. The names must also
    // match the strings other code passes to room_goto, such as the five end rooms of the player's
    // death.
    cinder::register_rooms({
        {"logoroom", nullptr},
        {"loadroom", nullptr},
        {"newcharacter", nullptr},
        {"gamemenu", nullptr},
        {"weaponry", nullptr},
        {"armory", nullptr},
        {"options", nullptr},
        {"statisticsroom", nullptr},
        {"leaderboardsroom", nullptr},
        {"capemenu", nullptr},
        {"petmenu", nullptr},
        {"towersmenu", nullptr},
        {"fortressmenu", nullptr},
        {"room1", nullptr},
        {"room2", nullptr},
        {"room3", nullptr},
        {"room4", nullptr},
        {"room5", nullptr},
        {"dung1", nullptr},
        {"dung2", nullptr},
        {"dung3", nullptr},
        {"dung4", nullptr},
        {"gamefinishedroom", nullptr},
        {"gamefinishedroom2", nullptr},
        {"gamefinishedroom3", nullptr},
        {"gamefinishedroom4", nullptr},
        {"gamefinishedroom5", nullptr},
        {"introscene1", nullptr},
        {"storyroom1", nullptr},
        {"wildroom1", nullptr},
        {"wildroom2", nullptr},
        {"wildroom3", nullptr},
        {"wildroom4", nullptr},
        {"wildroom5", nullptr},
        {"wildroom6", nullptr},
        {"wildroom7", nullptr},
    });
    // The result exists so that the constant has something to be initialised with.
    return true;
}();
}  // namespace
