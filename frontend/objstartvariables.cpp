// The first object of the run: sets the new-game values before anything reads the globals.
#include "game/gamestate.hpp"
#include "platform/world.hpp"

namespace cinder {

class objstartvariables : public Instance {
public:
    void create() override { reset_new_game(gs()); }
};

namespace {
const Registrar<objstartvariables> registered("objstartvariables");
}

}  // namespace cinder
