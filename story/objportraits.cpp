/*
 * Keeps the speakers' faces at the dialogue box and removes them when their line is over. The two
 * in-game faces read the same gs().dialog with opposite tests on who speaks, so at a line step one
 * stays and the other goes, and at other steps both go. The menu face has no step of its own and
 * is not tied to the dialogue.
 */
#include "story/objportraits.hpp"

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "game/gamestate.hpp"
#include "platform/draw.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "story/objdialogplayer.hpp"

namespace cinder {

namespace {
constexpr double face_speed = 0.45, face_first_frame = 11;
constexpr double face_x = 110, face_from_bottom = 80;  // the face's centre on the view, at the box's left end
}  // namespace

void Portrait::create() {
    image_speed = face_speed;
    image_index = face_first_frame;
}

void Portrait::follow_box(bool keep) {
    // Worked out from the view's corner each step, so the face moves with the view: a corner at
    // (200, 300) puts it at (310, 940).
    const Vec2 v = world().view_corner();
    x = v.x + face_x;
    y = v.y + 720 - face_from_bottom;
    if (!keep) destroy_self();
}

void Portrait::draw() {
    draw_self();
    draw_sprite_ext("ramec", 0, x, y, image_xscale, image_yscale, image_angle, white, 1);
}

void objingamesquare::step() {
    const double d = gs().dialog;
    follow_box(dialog_is_line_step(d) && dialog_player_speaks(d));
}

void objstevesquare::step() {
    const double d = gs().dialog;
    follow_box(dialog_is_line_step(d) && !dialog_player_speaks(d));
}

namespace {
const Registrar<objingamesquare> player_face("objingamesquare", [](TypeBuilder<objingamesquare>& t) {
    t.sprite("sprplayerface").depth(hud_depth);
});
const Registrar<objstevesquare> guide_face("objstevesquare", [](TypeBuilder<objstevesquare>& t) {
    t.sprite("sprthorinface").depth(hud_depth);
});
const Registrar<objinmenusquare> menu_face("objinmenusquare", [](TypeBuilder<objinmenusquare>& t) {
    t.sprite("sprmenuface").depth(hud_depth);
});
}  // namespace

}  // namespace cinder
