// The loading room's loader: reads the profile and leaves for the camp or the new-character screen.
#include "game/savegame.hpp"
#include "platform/world.hpp"

namespace cinder {

class objloadgame : public Instance {
public:
    void create() override { scr_loadgame(); }
};

namespace {
const Registrar<objloadgame> registered("objloadgame");
}

}  // namespace cinder
