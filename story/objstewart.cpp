/*
 * Plays Thorin's part in the story, with gs().dialog as the script position shared with the rest
 * of the game. Each step advances the counters, starts walks, tests arrivals, fires or turns him
 * to the player, and then lets task_exits move the dialogue on. The sprite doubles as state for
 * the shooting, while firststand, firststend and twentythreewalk remember which points he has
 * reached. The order inside step matters, since later parts override the speed and sprite set by
 * earlier ones.
 */
#include "story/objstewart.hpp"

#include "defences/objbarikada.hpp"
#include "effects/objquestacceptedeffect.hpp"
#include "game/colours.hpp"
#include "game/gamestate.hpp"
#include "game/scripts.hpp"
#include "game/sound.hpp"
#include "platform/draw.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "story/objdialogplayer.hpp"
#include "story/objdialoguebg.hpp"
#include "story/storykit.hpp"

namespace cinder {

namespace {
constexpr double walk_speed = 5;
constexpr double walking_above = 10, arrived_below = 11;
constexpr double anim_speed = 0.6;
constexpr double player_near = 50;  // the player stands beside him below this gap
constexpr double player_below = 1;  // and lower than him by more than this
constexpr double face_near = 10, face_band = 20;
constexpr double shots_from = 29, shots = 3, shot_dx = 10, shot_dy = -25;
constexpr double talk_after_shots = 95;
constexpr double turn_north_after = 23, build_after = 53, done_after = 117, barricade_dy = -80;

struct Point {
    double x, y;
};
constexpr Point meeting = {650, 1205}, stand = {1390, 1500}, watch = {1500, 1560}, bend = {2050, 1600},
                building = {2200, 1250};

constexpr double meet_step = 3, follow_task = 17, shot_step = 19, range_task = 21, follower_task = 23,
                 build_step = 24, build_task = 29, talk_task = 39;

// Exact comparison works because a double holds whole numbers exactly. Steps 19 and 24 are left
// out: facing the player there would replace the attack sprite or undo the turn north.
bool facing_step(double d) {
    for (double s : {17.0, 20.0, 21.0, 23.0, 25.0, 26.0, 27.0, 29.0, 39.0, 40.0, 44.0})
        if (d == s) return true;
    return false;
}
}  // namespace

void objstewart::create() { image_speed = anim_speed; }

bool objstewart::near_point(double px, double py) const {
    return world().gap_to_point(*this, px, py) < arrived_below;
}

void objstewart::walk_to(double px, double py, const char* sprite) {
    if (world().gap_to_point(*this, px, py) <= walking_above) return;
    if (sprite_name() != sprite) set_sprite(sprite);
    direction = point_direction(x, y, px, py);
    speed = walk_speed;
}

void objstewart::arrive(const char* sprite) {
    if (sprite_name() != sprite) set_sprite(sprite);
    speed = 0;
}

void objstewart::step() {
    GameState& g = gs();
    const double d = g.dialog;
    if (d == build_step) barricadebuild += 1;
    if (vystrelil > shots - 1) pomlka += 1;
    if (d == shot_step) odmlka += 1;
    scr_find_depth(*this);

    // Walking, at the steps that send him on.
    if (d == meet_step) {
        walk_to(meeting.x, meeting.y, "thorinwalk180");
        if (world().gap_to_point(*this, meeting.x, meeting.y) > walking_above) {
            // Runs at each step of the walk, so the count is what keeps it to one box.
            if (count<objdialoguebg>() == 0) instance_create<objdialoguebg>(0, 0);
            if (objplayer* p = first<objplayer>()) p->turn_to_scene();
            freeze_player();
        }
    }
    if (d == follow_task) walk_to(stand.x, stand.y, "thorinwalk0");
    if (d == range_task) walk_to(watch.x, watch.y, "thorinwalk0");
    if (d == follower_task) {
        if (twentythreewalk == 0) walk_to(bend.x, bend.y, "thorinwalk0");
        if (twentythreewalk == 1) walk_to(building.x, building.y, "thorinwalk90");
    }

    // Arrivals, tested every step so that a story moved on mid-walk never sends him past his point.
    if (d >= meet_step && d < follow_task && near_point(meeting.x, meeting.y)) arrive("thorinstand180");
    // Without firststand he could not leave again: at step 21 he still stands near this point, and
    // arrive would zero the speed walk_to had just set. firststend does the same for the next
    // point at step 23. The meeting point needs no flag because its test ends at step 17.
    if (d >= follow_task && firststand == 0 && near_point(stand.x, stand.y)) {
        arrive("thorinstand180");
        firststand = 1;
    }
    if (d >= range_task && firststend == 0 && near_point(watch.x, watch.y)) {
        arrive("thorinstand90");
        firststend = 1;
    }
    if (d == follower_task && twentythreewalk == 0 && near_point(bend.x, bend.y)) {
        arrive("thorinstand90");
        twentythreewalk = 1;
    } else if (d == follower_task && twentythreewalk == 1 && near_point(building.x, building.y)) {
        arrive("thorinstand90");
        twentythreewalk = 2;
    }

    if (d == shot_step) fire_shots();
    if (facing_step(d)) {
        // True here means he is still on his way and must keep the walking strip; he turns to the
        // player only when it is false, as it is at once at step 25.
        const bool placed = (d == follow_task && !near_point(stand.x, stand.y)) ||
                            (d == range_task && !near_point(watch.x, watch.y)) ||
                            (d == follower_task && twentythreewalk != 2);
        if (!placed) face_player();
    }
    task_exits();
    // Comes after the walking code so that a nonzero heawen overrides the speed set there. Only
    // the animation is restored here; the speed comes back through walk_to.
    if (g.heawen == 0) {
        image_speed = anim_speed;
    } else {
        speed = 0;
        image_speed = 0;
    }
    // Reads g.dialog afresh instead of d, since task_exits may just have moved it to 24.
    if (g.dialog == build_step) build_barricade();
}

void objstewart::fire_shots() {
    // The first shot falls on the 30th step of the wait; the next ones wait until animation_end
    // takes the attack sprite off.
    if (odmlka > shots_from && vystrelil < shots && sprite_name() != "thorinattack90") {
        image_index = 0;
        const double roll = random(4);
        sound_play(roll < 2 ? "so_shot1" : roll < 3 ? "so_shot2" : "so_shot3");
        instance_create<objplayerkulka90>(x + shot_dx, y + shot_dy);
        set_sprite("thorinattack90");
        vystrelil += 1;
    }
}

void objstewart::animation_end() {
    if (sprite_name() == "thorinattack90") set_sprite("thorinstand90");
}

// y grows downwards, so a positive dy means the player is lower. Later tests win: dx 15, dy 15
// passes as both east and south and ends as south. On a far diagonal such as dx 100, dy 100 none
// matches and he keeps his pose.
void objstewart::face_player() {
    const objplayer* p = first<objplayer>();
    if (!p) return;
    const double dx = p->x - x, dy = p->y - y;
    const char* look = nullptr;
    if (dx < -face_near && dy >= -face_band && dy <= face_band) look = "thorinstand180";
    if (dx > face_near && dy >= -face_band && dy <= face_band) look = "thorinstand0";
    if (dy > face_near && dx >= -face_band && dx <= face_band) look = "thorinstand270";
    if (dy < -face_near && dx >= -face_band && dx <= face_band) look = "thorinstand90";
    if (look && sprite_name() != look) set_sprite(look);
}

// The chain ends at most one task a step. With no player, beside and below are false, so only the
// exit after the shots can be taken.
void objstewart::task_exits() {
    GameState& g = gs();
    const objplayer* p = first<objplayer>();
    const bool beside = p && gap_to<objplayer>(*this) < player_near;
    const bool below = p && p->y > y + player_below;
    if (g.dialog == follow_task && near_point(stand.x, stand.y) && beside && below) {
        freeze_player();
        instance_create<objquestacceptedeffect>(0, 0);
        g.dialog = 18;
    } else if (g.dialog == shot_step && pomlka > talk_after_shots) {
        sound_play("so_txtbeep");
        g.dialog = 20;
    } else if (g.dialog == follower_task && near_point(building.x, building.y) && beside && below) {
        freeze_player();
        sound_play("so_questcompleted");
        g.dialog = build_step;
    } else if (g.dialog == build_task && beside) {
        const objdialogplayer* c = first<objdialogplayer>();
        if (c && c->bbuild > 0 && c->mbuild > 0) {
            freeze_player();
            sound_play("so_questcompleted");
            g.dialog = 30;
        }
    } else if (g.dialog == talk_task && beside) {
        freeze_player();
        sound_play("so_questcompleted");
        g.dialog = 40;
    }
}

void objstewart::build_barricade() {
    if (barricadebuild > turn_north_after && sprite_name() != "thorinstand90") set_sprite("thorinstand90");
    // The count stays above 53 until the dialogue moves on at 118, so without the flag each of
    // those steps would add a barricade.
    if (barricadebuild > build_after && barricadebuilded == 0) {
        instance_create<objbarikada90>(x, y + barricade_dy);
        barricadebuilded = 1;
    }
    if (barricadebuild > done_after) {
        sound_play("so_questcompleted");
        gs().dialog = 25;
    }
}

void objstewart::draw() { draw_name_tagged(*this, "Thorin"); }

namespace {
const Registrar<objstewart> registered("objstewart", [](TypeBuilder<objstewart>& t) {
    t.sprite("thorinwalk180");
    t.var("odmlka", &objstewart::odmlka);
    t.var("vystrelil", &objstewart::vystrelil);
    t.var("pomlka", &objstewart::pomlka);
    t.var("barricadebuild", &objstewart::barricadebuild);
    t.var("barricadebuilded", &objstewart::barricadebuilded);
    t.var("firststand", &objstewart::firststand);
    t.var("firststend", &objstewart::firststend);
    t.var("twentythreewalk", &objstewart::twentythreewalk);
});
}  // namespace

}  // namespace cinder
