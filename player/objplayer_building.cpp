// The player's building keys: a land mine at his feet on the mine key's press, a barricade beside him in his
// facing on the barricade key's release, and the see-through preview of that barricade while the preview key
// is held. The defences judge their own spot and give the charge back when it is refused.
#include <array>

#include "defences/objbarikada.hpp"
#include "defences/objmina.hpp"
#include "game/gamestate.hpp"
#include "game/sound.hpp"
#include "platform/world.hpp"
#include "player/inputgate.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double tutorial_task_preview = 27;  // the task step that counts the held steps of the preview key
constexpr double tutorial_task_build = 29;    // the task step that counts mines and barricades put down

const TypeRef dialog_player("objdialogplayer");

// Where the barricade of each facing 0, 90, 180, 270 goes from the player.
struct Place {
    double dx, dy;
};
constexpr std::array<Place, 4> barricade_places = {{{81, 0}, {0, -91}, {-81, 0}, {0, 91}}};

void add_to_tutorial_count(const char* counter) {
    Instance* d = first(dialog_player);
    if (!d) return;
    Value v;
    if (d->get_var(counter, v)) d->set_var(counter, Value(v.num + 1));
}

bool building_open() { return player_input_open() && count(player_death_type) == 0; }
}  // namespace

void objplayer::key_pressed(int code) {
    if (code == mine_key) lay_mine();
    if (code == sprint_key) start_sprint();
}

void objplayer::key_released(int code) {
    if (code == barricade_key) put_barricade();
    if (code == construct_key) construct_preview_released();
}

void objplayer::lay_mine() {
    if (!building_open() || mamminu != 1) return;
    instance_create<objmina>(x, y);
    mamminu = 0;
    if (gs().dialog == tutorial_task_build) add_to_tutorial_count("mbuild");
}

void objplayer::put_barricade() {
    if (!building_open() || mambarikadu != 1) return;
    const int facing = player_facing(direction);
    const Place at = barricade_places[static_cast<size_t>(facing / 90)];
    const double bx = x + at.dx, by = y + at.dy;
    switch (facing) {
        case 0:
            instance_create<objbarikada0>(bx, by);
            break;
        case 90:
            instance_create<objbarikada90>(bx, by);
            break;
        case 180:
            instance_create<objbarikada180>(bx, by);
            break;
        default:
            instance_create<objbarikada270>(bx, by);
            break;
    }
    mambarikadu = 0;
    if (gs().dialog == tutorial_task_build) add_to_tutorial_count("bbuild");
}

void objplayer::construct_preview_held() {
    const GameState& g = gs();
    if (g.heawen != 0) {
        barikadapressed = 0;
        sound_stop("so_constructervision");
        return;
    }
    if (dialog_is_line_step(g.dialog)) return;
    if (g.dialog == tutorial_task_preview) add_to_tutorial_count("constructerusing");
    barikadapressed = 1;
    if (mambarikadu == 1 && !sound_is_playing("so_constructervision")) sound_play("so_constructervision");
}

void objplayer::construct_preview_released() {
    barikadapressed = 0;
    sound_stop("so_constructervision");
}

}  // namespace cinder
