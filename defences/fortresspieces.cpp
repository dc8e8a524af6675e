/*
 * Drags, stores, restores and removes the editor's pieces. A slot whose used flag is 1 gets its
 * piece back at the stored place; at 0 the new piece follows the pointer until a release on the
 * zone and clear of the figure stores it. Offsets are kept as figure minus piece, written on the
 * drop and undone in create, so both must agree on the sign. The flag is read from the game state
 * each time and not copied, so a change made by a slot button shows in the next step or draw.
 */
#include "defences/fortresspieces.hpp"

#include <array>

#include "defences/objfortressplayer.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double tower_scale = 1.2;
constexpr double piece_anim = 0.75;
constexpr double ghost_alpha = 0.5;  // a piece not yet stored
constexpr double shadow_drop = 5, shadow_alpha = 0.5;

// The sector lines of the facing code, in degrees from the piece to the figure.
constexpr double south_from = 50, east_from = 130, north_from = 230, north_to = 310;

// The editor sprite of each facing code: the barricade faces away from the figure.
constexpr std::array<const char*, 4> sprite_by_code = {"sprbarikada180", "sprbarikada90", "sprbarikada0",
                                                       "sprbarikada270"};

// The list end_step searches for touching pieces; a type left out of it would not be noticed by
// the others.
std::array<TypeId, 12> piece_types() {
    return {type_id<objtower1option>(),     type_id<objtower2option>(),     type_id<objtower3option>(),
            type_id<objtower4option>(),     type_id<objbarricade1option>(), type_id<objbarricade2option>(),
            type_id<objbarricade3option>(), type_id<objbarricade4option>(), type_id<objbarricade5option>(),
            type_id<objbarricade6option>(), type_id<objbarricade7option>(), type_id<objbarricade8option>()};
}

// The figure's place; the room's origin on a screen without one.
Vec2 figure_place() {
    const objfortressplayer* f = first<objfortressplayer>();
    return f ? Vec2{f->x, f->y} : Vec2{0, 0};
}

bool on_zone(const Instance& self) { return place_meeting<objzonastaveni>(self, self.x, self.y) != nullptr; }
bool on_figure(const Instance& self) {
    return place_meeting<objfortressplayer>(self, self.x, self.y) != nullptr;
}
}  // namespace

// Code 0 spans the wrap at 360 degrees, so it is tested first; the rest then need only an upper
// bound. A direction of 90 gives 3 and 180 gives 2. On the lines themselves, 50 gives 3, 130 gives
// 2, and both 230 and 310 give 1.
int FortressPiece::facing_code(double d) {
    if (d < south_from || d > north_to) return 0;
    if (d < east_from) return 3;
    if (d < north_from) return 2;
    return 1;
}

// The three accessors return references into the game state, so assigning through them changes the
// layout directly.
double& FortressPiece::slot_x() const {
    return tower_ ? gs().tower_slot(slot_).x : gs().barricade_slot(slot_).x;
}
double& FortressPiece::slot_y() const {
    return tower_ ? gs().tower_slot(slot_).y : gs().barricade_slot(slot_).y;
}
double& FortressPiece::slot_used() const {
    return tower_ ? gs().tower_slot(slot_).used : gs().barricade_slot(slot_).used;
}

void FortressPiece::create() {
    released = 1;
    if (slot_used() == 0) released = 0;  // any value but 1 reads as empty, yet only 0 starts a drag
    if (slot_used() == 1) {
        const Vec2 f = figure_place();
        // With the figure at (400, 300) and offsets (60, -20), the piece returns to (340, 320).
        x = f.x - slot_x();
        y = f.y - slot_y();
    }
    scr_find_depth(*this);
    image_speed = piece_anim;
    if (tower_) {
        image_xscale = image_yscale = tower_scale;
        // Any tower value but 2 shows the first tower.
        set_sprite(gs().tower == 2 ? "sprtower2" : "sprtower1");
    }
}

void FortressPiece::step() {
    GameState& g = gs();
    if (!tower_) {
        const Vec2 f = figure_place();
        // Worked out anew each step, so a barricade turns as it is dragged round the figure, and
        // its code is in the record even before the drop.
        const int code = facing_code(point_direction(x, y, f.x, f.y));
        g.barricade_slot(slot_).smer = code;
        set_sprite(sprite_by_code[static_cast<size_t>(code)]);
    }
    scr_find_depth(*this);
    if (released == 0) {
        const Vec2 p = world().pointer_room();
        x = p.x;
        y = p.y;
    }
    image_speed = g.heawen == 0 ? piece_anim : 0;
    // The used test spares a piece still being dragged, which may cross ground off the zone.
    if (!on_zone(*this) && slot_used() == 1) {  // a stored place off the zone is dropped, offsets cleared
        slot_x() = 0;
        slot_y() = 0;
        slot_used() = 0;
        destroy_self();
    }
}

// Two pieces that touch both go, and the record keeps whatever it held.
void FortressPiece::end_step() {
    for (TypeId t : piece_types()) {
        // Each slot has a type of its own, so skipping it leaves just the other slots' pieces.
        if (t == type()) continue;
        Instance* other = world().place_meeting(*this, x, y, t);
        if (!other) continue;
        sound_play("so_cratedeath");
        other->destroy_self();
        destroy_self();
        return;
    }
}

void FortressPiece::global_pointer_released() {
    // This runs for a release anywhere, so each piece sorts itself out: a stored one leaves at the
    // used test, and a dragged one off the zone or on the figure goes on following the pointer.
    if (!on_zone(*this) || on_figure(*this) || slot_used() != 0) return;
    if (released == 0) {
        // The zone was tested at the last step's place, while the piece is stored at the pointer's
        // present one; should that lie off the zone, the next step drops it.
        const Vec2 p = world().pointer_room();
        x = p.x;
        y = p.y;
    }
    const Vec2 f = figure_place();
    slot_x() = f.x - x;
    slot_y() = f.y - y;
    slot_used() = 1;
    released = 1;
    sound_play("so_buildsound");
}

void FortressPiece::pointer_secondary_on() {
    // Clearing the flag is enough to free the slot, since create reads the offsets only while it
    // is 1.
    slot_used() = 0;
    sound_play("so_cratedeath");
    destroy_self();
}

void FortressPiece::draw() {
    if (!sprite_index) return;
    if (slot_used() != 1) {
        draw_sprite_ext(*sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, untinted,
                        ghost_alpha);
        return;
    }
    if (tower_) {
        scr_draw_shadow(*this);
        return;
    }
    // The black copy, 5 px lower, goes first so that the barricade covers it.
    if (gs().shadowsq > 0)
        draw_sprite_ext(*sprite_index, image_index, x, y + shadow_drop, image_xscale, image_yscale,
                        image_angle, black, shadow_alpha);
    draw_self();
}

namespace {
template <class T>
void piece(TypeBuilder<T>& t, const char* sprite) {
    // Sprites are swapped while the editor runs, so each piece preloads both towers and all four
    // facings.
    t.sprite(sprite).preloads("sprtower1", "sprtower2", "sprbarikada0", "sprbarikada90", "sprbarikada180",
                              "sprbarikada270");
    // The member is inherited, so &T::released points into FortressPiece; the cast makes it a
    // member pointer of T.
    t.var("released", static_cast<double T::*>(&T::released));
}
// The sprite given here is only the first one: create replaces it for a tower, step for a
// barricade.
#define CINDER_REGISTER_PIECE(name, sprite) \
    const Registrar<name> name##_registered(#name, [](TypeBuilder<name>& t) { piece(t, sprite); });
CINDER_REGISTER_PIECE(objtower1option, "sprtower1")
CINDER_REGISTER_PIECE(objtower2option, "sprtower1")
CINDER_REGISTER_PIECE(objtower3option, "sprtower1")
CINDER_REGISTER_PIECE(objtower4option, "sprtower1")
CINDER_REGISTER_PIECE(objbarricade1option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade2option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade3option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade4option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade5option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade6option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade7option, "sprbarikada180")
CINDER_REGISTER_PIECE(objbarricade8option, "sprbarikada180")
#undef CINDER_REGISTER_PIECE
}  // namespace

}  // namespace cinder
