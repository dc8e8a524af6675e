// The fortress editor's draggable pieces: four towers and eight barricades, one for each slot of the saved
// layout. A new piece follows the pointer until it is dropped on the building zone; a placed piece writes
// its offsets from the figure (and a barricade its facing code) into its slot at once.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class FortressPiece : public Instance {
public:
    double released = 1;  // 0 while it follows the pointer, 1 once placed or made for a stored slot

    void create() override;
    void step() override;
    void end_step() override;
    void global_pointer_released() override;
    void pointer_secondary_on() override;
    void draw() override;

    bool is_tower() const { return tower_; }
    int slot() const { return slot_; }
    double& slot_x() const;
    double& slot_y() const;
    double& slot_used() const;

    // The slot's facing code from the direction from a piece to the figure: 0 west side, 1 north, 2 east,
    // 3 south of the figure.
    static int facing_code(double direction);

protected:
    FortressPiece(bool tower, int slot) : tower_(tower), slot_(slot) {}

private:
    bool tower_;
    int slot_;
};

// One type per slot: each reads and writes only its own slot's globals.
#define CINDER_FORTRESS_PIECE(name, tower, slot) \
    class name : public FortressPiece {          \
    public:                                      \
        name() : FortressPiece(tower, slot) {}   \
    };
CINDER_FORTRESS_PIECE(objtower1option, true, 1)
CINDER_FORTRESS_PIECE(objtower2option, true, 2)
CINDER_FORTRESS_PIECE(objtower3option, true, 3)
CINDER_FORTRESS_PIECE(objtower4option, true, 4)
CINDER_FORTRESS_PIECE(objbarricade1option, false, 1)
CINDER_FORTRESS_PIECE(objbarricade2option, false, 2)
CINDER_FORTRESS_PIECE(objbarricade3option, false, 3)
CINDER_FORTRESS_PIECE(objbarricade4option, false, 4)
CINDER_FORTRESS_PIECE(objbarricade5option, false, 5)
CINDER_FORTRESS_PIECE(objbarricade6option, false, 6)
CINDER_FORTRESS_PIECE(objbarricade7option, false, 7)
CINDER_FORTRESS_PIECE(objbarricade8option, false, 8)
#undef CINDER_FORTRESS_PIECE

}  // namespace cinder
