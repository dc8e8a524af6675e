/*
 * Drives a cut-scene ghoul by one of two behaviours, picked anew each step by whether an
 * objbardinscene1 is in the room. With one, the ghoul chases the hero and halts or strikes near
 * Bardin; Bardin's chod is the state the ghouls share, and the current sprite tells whether this
 * ghoul is attacking. With none, it waits for the hero to pass a height, then goes by way of the
 * second waypoint out of the room.
 */
#include "story/objfollowinghoul.hpp"

#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"
#include "story/objbardinscene.hpp"
#include "story/objplayerscene1.hpp"
#include "story/objpointscenes.hpp"
#include "story/objscenedeadghouls.hpp"

namespace cinder {

namespace {
constexpr double anim = 0.6;
constexpr double start_frames = 7;
constexpr double pace = 4;
constexpr double halt_below = 15;              // px from a shooting Bardin
constexpr double strike_below = 25;            // px from a shooting Bardin
constexpr double wake_below = 790;             // without Bardin: the hero's y from which they move
constexpr double turn_below = 40;              // px from the second waypoint
constexpr double away_x = -350, away_y = 480;  // beyond the room's left edge
constexpr double push = 5;
const char* const attack_sprite = "ghulattack270";
const char* const chase_sprite = "ghulwalk270";
const char* const leave_sprite = "ghulwalk180";

void head_for(Instance& self, double px, double py) {
    self.direction = point_direction(self.x, self.y, px, py);
    self.speed = pace;
}

// Gives each partner type a function of its own for collide, which learns the type from the
// handler's signature alone; they all end in the one pushed_by.
template <class Partner>
void pushed(objfollowinghoul& self, Partner& other) {
    self.pushed_by(other);
}
}  // namespace

void objfollowinghoul::create() {
    image_speed = anim;
    image_index = random(start_frames);
    dojdu = 0;
}

void objfollowinghoul::step() {
    const objplayerscene1* hero = first<objplayerscene1>();
    if (objbardinscene1* bardin = nearest<objbardinscene1>(x, y)) {
        scr_find_depth(*this);
        // head_for sets the speed again each step, so the tests that zero it have to come after
        // it.
        if (hero) head_for(*this, hero->x, hero->y);
        const double gap = world().gap(*this, type_id<objbardinscene1>());
        if (gap < halt_below && bardin->chod == 1) speed = 0;
        if (sprite_name() == attack_sprite) speed = 0;
        if (bardin->chod == 1 && gap < strike_below && sprite_name() != attack_sprite) {
            // Moving chod off 1 claims the strike: a ghoul that steps later fails the test above,
            // so one blow is struck.
            bardin->chod = 2;
            set_sprite(attack_sprite);
            image_index = 0;
        }
        return;
    }
    if (!hero || hero->y <= wake_below) return;
    const objpointscene2* turn = first<objpointscene2>();
    if (dojdu == 0 && turn) head_for(*this, turn->x, turn->y);
    if (dojdu == 1) head_for(*this, away_x, away_y);
    // Tested after the headings, so the ghoul still aims at the waypoint in the step that brings
    // it within 40 px and turns for the exit in the next.
    if (turn && world().gap(*this, type_id<objpointscene2>()) < turn_below) {
        dojdu = 1;
        set_sprite(leave_sprite);
    }
}

void objfollowinghoul::animation_end() {
    if (sprite_name() != attack_sprite) return;
    set_sprite(chase_sprite);
    speed = pace;
}

void objfollowinghoul::draw() { scr_draw_shadow(*this); }

void objfollowinghoul::shot_by(objplayerkulka90& bullet) { scene_ghoul_shot(*this, bullet); }

void objfollowinghoul::pushed_by(Instance& other) { push_apart(*this, other, push); }

namespace {
const Registrar<objfollowinghoul> registered("objfollowinghoul", [](TypeBuilder<objfollowinghoul>& t) {
    t.sprite(chase_sprite).preloads(attack_sprite, leave_sprite, "objscene1dieghoul");
    t.var("dojdu", &objfollowinghoul::dojdu);
    t.collide(&objfollowinghoul::shot_by);
    t.collide(&pushed<objbarrier>);
    t.collide(&pushed<objtorch>);
    t.collide(&pushed<objrozbityvuz>);
    t.collide(&pushed<objfollowinghoul>);
    t.collide(&pushed<objstrom>);
});
}  // namespace

}  // namespace cinder
