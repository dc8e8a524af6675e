/*
 * Walks a ghoul straight at the first waypoint, aiming afresh each step, while two other marks on
 * the way only change which strip it plays. A shot of either registered bullet type hands it to
 * scene_ghoul_shot, which puts an objscene1dieghoul in its place. That is another type, so the
 * fallen drop out of objplayerscene2's count of objghoulscene2, which ends the scene.
 */
#include "story/objghoulscene2.hpp"

#include "defences/objmina.hpp"
#include "game/scripts.hpp"
#include "platform/random.hpp"
#include "platform/world.hpp"
#include "scenery/objobstacles.hpp"
#include "scenery/objprops.hpp"
#include "scenery/objstrom.hpp"
#include "scenery/objtorch.hpp"
#include "story/objfollowinghoul.hpp"
#include "story/objpointscenes.hpp"
#include "story/objscenedeadghouls.hpp"

namespace cinder {

namespace {
constexpr double anim = 0.6;
constexpr double ghoul_scale = 0.7;
constexpr double start_frames = 7;
constexpr double pace = 4;
constexpr double turn_below = 60;  // px from a turning waypoint
constexpr double push = 5;
const char* const attack_sprite = "ghulattack270";
const char* const east_sprite = "ghulwalk0";
const char* const south_sprite = "ghulwalk270";

template <class Partner>
void pushed(objghoulscene2& self, Partner& other) {
    self.pushed_by(other);
}
}  // namespace

void objghoulscene2::create() {
    image_speed = anim;
    image_xscale = image_yscale = ghoul_scale;
    image_index = random(start_frames);
}

void objghoulscene2::step() {
    scr_find_depth(*this);
    // Without the waypoint the ghoul keeps the direction and speed it had.
    if (const objpointscene1* goal = first<objpointscene1>()) {
        direction = point_direction(x, y, goal->x, goal->y);
        speed = pace;
    }
    if (world().gap(*this, type_id<objbardinpointscene1>()) < turn_below && sprite_name() != east_sprite)
        set_sprite(east_sprite);
    // Tested second, so where both marks are within 60 px the ghoul ends the step in the south
    // strip.
    if (world().gap(*this, type_id<objpointscene2>()) < turn_below && sprite_name() != south_sprite)
        set_sprite(south_sprite);
}

void objghoulscene2::animation_end() {
    if (sprite_name() != attack_sprite) return;
    set_sprite(south_sprite);
    speed = pace;
}

void objghoulscene2::draw() { scr_draw_shadow(*this); }

void objghoulscene2::shot_north(objplayerkulka90& bullet) { scene_ghoul_shot(*this, bullet); }
void objghoulscene2::shot_west(objplayerkulka180& bullet) { scene_ghoul_shot(*this, bullet); }
// The ghoul itself is neither hurt nor slowed here.
void objghoulscene2::treads_on(objmina& mine) { mine.destroy_self(); }

void objghoulscene2::pushed_by(Instance& other) { push_apart(*this, other, push); }

namespace {
const Registrar<objghoulscene2> registered("objghoulscene2", [](TypeBuilder<objghoulscene2>& t) {
    t.sprite(east_sprite).preloads(south_sprite, attack_sprite, "objscene1dieghoul");
    t.collide(&objghoulscene2::shot_north);
    t.collide(&objghoulscene2::shot_west);
    t.collide(&objghoulscene2::treads_on);
    // The list has no pushed<objghoulscene2>; that absence is what lets these ghouls overlap.
    t.collide(&pushed<objbarrier>);
    t.collide(&pushed<objtorch>);
    t.collide(&pushed<objrozbityvuz>);
    t.collide(&pushed<objfollowinghoul>);
    t.collide(&pushed<objstrom>);
});
}  // namespace

}  // namespace cinder
