#include "enemies/objsipkanaakolytu.hpp"

#include "enemies/objakolyta.hpp"
#include "game/gamestate.hpp"
#include "game/modes.hpp"
#include "platform/world.hpp"
#include "player/objplayer.hpp"

namespace cinder {

namespace {
constexpr double arrow_alpha = 0.85;
constexpr double shown_beyond = 350;  // nearer the boss than this the arrow goes; at exactly this it hides
}  // namespace

void objsipkanaakolytu::follow() {
    const objplayer* p = first<objplayer>();
    const objakolyta* boss = first<objakolyta>();
    if (!p || !boss) return;
    x = p->x;
    y = p->y;
    depth = -p->y - 1;
    image_angle = point_direction(p->x, p->y, boss->x, boss->y);
}

// Placed and turned at once, so it is never drawn at the room's corner.
void objsipkanaakolytu::create() {
    image_alpha = arrow_alpha;
    follow();
}

void objsipkanaakolytu::step() {
    if (dungeon_of(gs().dialog) < 0) {
        destroy_self();
        return;
    }
    follow();
}

// After the boss's end step, which makes the arrow.
void objsipkanaakolytu::end_step() {
    const objplayer* p = first<objplayer>();
    if (!p || gap_to<objakolyta>(*p) < shown_beyond) destroy_self();
}

void objsipkanaakolytu::draw() {
    const objplayer* p = first<objplayer>();
    if (p && count<objakolyta>() > 0 && gap_to<objakolyta>(*p) > shown_beyond) draw_self();
}

namespace {
const Registrar<objsipkanaakolytu> registered("objsipkanaakolytu", [](TypeBuilder<objsipkanaakolytu>& t) {
    t.sprite("sprsipkanaakolytu");
});
}  // namespace

}  // namespace cinder
