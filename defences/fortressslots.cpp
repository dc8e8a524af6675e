// The fortress editor's fixed objects: the twelve slot buttons, the placeholder of a locked slot, the hint
// and the panel with its title.
#include "defences/fortressslots.hpp"

#include "defences/fortresspieces.hpp"
#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "game/menubutton.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double button_scale = 1.5;
constexpr double hint_anim = 0.3;
constexpr double hint_text_left = 25, hint_line1_dy = 22, hint_line2_dy = 58;
constexpr double panel_x = 12, panel_y = 50, panel_w = 480, panel_h = 462;
constexpr double title_x = 250, title_y = 90;
}  // namespace

// The same record the slot's piece reads, so a change made here reaches the piece too.
double& FortressSlotButton::used() const {
    return tower_ ? gs().tower_slot(slot_).used : gs().barricade_slot(slot_).used;
}

void FortressSlotButton::create() {
    image_xscale = image_yscale = button_scale;
    image_index = 0;
    image_speed = 0;
    x = place_.x;
    y = place_.y;
    // The 0, 0 is no real place: for a used slot the piece's own create works out its position
    // from the figure and the stored offsets. This comes before the level test, which may destroy
    // the button.
    if (used() == 1) world().create(piece_, 0, 0);  // a stored piece shows even in a locked slot
    // The opening level itself is enough: tower slot 2 is locked at level 13 and open at 14. The
    // test runs only at creation, so a level gained later does not turn a placeholder into a
    // button.
    if (gs().level < unlock_) {
        instance_create<objunknownbutton>(place_.x, place_.y);
        destroy_self();
    }
}

void FortressSlotButton::step() {
    if (tower_) set_sprite(gs().tower == 2 ? "sprtower2icon" : "sprtower1icon");
    // The frame follows the living piece and not the record, so it is 1 during a drag as well, and
    // falls back when the piece is destroyed by touching another.
    image_index = world().count(piece_) > 0 ? 1 : 0;
}

void FortressSlotButton::pointer_pressed_on() {
    sound_play("so_buttonhit1");
    // One piece a slot: while one lives, a press only clicks. With the flag at 0 the new piece
    // follows the pointer from its first step, so press, drag and release make one gesture.
    if (world().count(piece_) == 0) world().create(piece_, 0, 0);
}

void FortressSlotButton::pointer_secondary_on() {
    // Destroying a piece does not touch its record, so the flag has to be cleared here; otherwise
    // the piece would return when the editor is next built. It works on a stored piece and on one
    // still being dragged.
    used() = 0;
    world().destroy_all(piece_);
}

void objunknownbutton::create() {
    image_xscale = image_yscale = button_scale;
    image_index = 0;
    image_speed = 0;
}
void objunknownbutton::pointer_enter() { image_index = 1; }
void objunknownbutton::pointer_pressed_on() { image_index = 1; }
void objunknownbutton::pointer_leave() { image_index = 0; }
// A release anywhere resets the frame, even off the button. If the pointer is still over it, the
// frame stays 0 until the next press or entry.
void objunknownbutton::global_pointer_released() { image_index = 0; }

void objhint::create() {
    image_speed = hint_anim;
    hit = 0;
}
// Flips between 0 and 1, so a second press hides the help lines that draw shows at exactly 1.
void objhint::pointer_pressed_on() { hit = hit == 0 ? 1 : 0; }
void objhint::draw() {
    draw_self();
    if (hit != 1) return;
    // Nothing reads this object; it is here for its lifetime, which spans the five draw settings
    // changed below.
    const DrawStateGuard keep;
    draw_set_color(white);
    draw_set_alpha(1);
    draw_set_font(Font::fontbutton);
    draw_set_halign(HAlign::right);
    draw_set_valign(VAlign::top);
    draw_text(x - hint_text_left, y + hint_line1_dy, "Tap and drag to build");
    draw_text(x - hint_text_left, y + hint_line2_dy, "Double tap to destroy");
}

void objfortressborder::draw() {
    // Panel and title stand at fixed coordinates, whatever the object's own x and y, and the title
    // follows so that it lies on the panel.
    draw_sprite_stretched("bigborder", 0, panel_x, panel_y, panel_w, panel_h);
    MenuButton::draw_white_text(title_x, title_y, "Fortress", Font::fonttitle, true);
}

namespace {
// The slots' places and opening levels.
constexpr Vec2 tower_places[] = {{40, 160}, {150, 160}, {260, 160}, {370, 160}};
// Runs parallel to the places: slot n takes entry n - 1 of both, so tower slot 3 stands at (260,
// 160) and opens at level 21.
constexpr double tower_unlocks[] = {7, 14, 21, 32};
constexpr Vec2 barricade_places[] = {{40, 270}, {150, 270}, {260, 270}, {370, 270},
                                     {40, 380}, {150, 380}, {260, 380}, {370, 380}};
// Slot 5 begins the second row, at (40, 380), and opens at level 15. Places and levels must stay
// equal in number and order.
constexpr double barricade_unlocks[] = {2, 4, 6, 9, 15, 23, 42, 46};
}  // namespace

// The number is pasted into type names as well as used for indexing, so it must be a bare literal
// from 1 to 4. The button gets its piece by type, which ties slot n to the piece that reads and
// writes record n.
#define CINDER_TOWER_SLOT(n)                                                         \
    class objfortresstower##n : public FortressSlotButton {                          \
    public:                                                                          \
        objfortresstower##n()                                                        \
            : FortressSlotButton(true, n, tower_places[n - 1], tower_unlocks[n - 1], \
                                 type_id<objtower##n##option>()) {}                  \
    };                                                                               \
    const Registrar<objfortresstower##n> objfortresstower##n##_registered(           \
        "objfortresstower" #n, [](TypeBuilder<objfortresstower##n>& t) {             \
            t.sprite("sprtower1icon").preloads("sprtower2icon", "objunknownbutton"); \
        });
// Works as the tower macro does, for 1 to 8. The icon does not change with the chosen tower, so
// only the placeholder that create may put in its place is preloaded.
#define CINDER_BARRICADE_SLOT(n)                                                              \
    class objfortressbarricade##n : public FortressSlotButton {                               \
    public:                                                                                   \
        objfortressbarricade##n()                                                             \
            : FortressSlotButton(false, n, barricade_places[n - 1], barricade_unlocks[n - 1], \
                                 type_id<objbarricade##n##option>()) {}                       \
    };                                                                                        \
    const Registrar<objfortressbarricade##n> objfortressbarricade##n##_registered(            \
        "objfortressbarricade" #n, [](TypeBuilder<objfortressbarricade##n>& t) {              \
            t.sprite("sprfortressbarricade").preloads("objunknownbutton");                    \
        });
CINDER_TOWER_SLOT(1)
CINDER_TOWER_SLOT(2)
CINDER_TOWER_SLOT(3)
CINDER_TOWER_SLOT(4)
CINDER_BARRICADE_SLOT(1)
CINDER_BARRICADE_SLOT(2)
CINDER_BARRICADE_SLOT(3)
CINDER_BARRICADE_SLOT(4)
CINDER_BARRICADE_SLOT(5)
CINDER_BARRICADE_SLOT(6)
CINDER_BARRICADE_SLOT(7)
CINDER_BARRICADE_SLOT(8)
#undef CINDER_TOWER_SLOT
#undef CINDER_BARRICADE_SLOT

namespace {
// These constants are not read again; constructing them registers the types.
const Registrar<objunknownbutton> placeholder("objunknownbutton", [](TypeBuilder<objunknownbutton>& t) {
    t.sprite("sprunknownbutton");
});
const Registrar<objhint> hint("objhint", [](TypeBuilder<objhint>& t) {
    t.sprite("sprhint").depth(menu_screen_depth - 1);
    // No cast is needed here, because hit is declared in objhint itself and not inherited.
    t.var("hit", &objhint::hit);
});
const Registrar<objfortressborder> border("objfortressborder", [](TypeBuilder<objfortressborder>& t) {
    t.sprite("bigborder").depth(menu_screen_depth);
});
}  // namespace

}  // namespace cinder
