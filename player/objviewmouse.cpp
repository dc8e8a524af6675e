#include "player/objviewmouse.hpp"

#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double glide_speed = 20;  // px a step
constexpr double stop_gap = 25;     // it stands once its box is this close to the target's, or closer
}  // namespace

void objmousegoin::global_pointer_pressed() {
    const Vec2 p = world().pointer_room();
    x = p.x;
    y = p.y;
}

void objviewmouse::create() { instance_create<objmousegoin>(x, y); }

void objviewmouse::step() {
    const objmousegoin* target = first<objmousegoin>();
    if (target && gap_to<objmousegoin>(*this) > stop_gap)
        world().move_towards_point(*this, target->x, target->y, glide_speed);
    else
        speed = 0;
}

void objviewmouse::destroy() { destroy_all<objmousegoin>(); }

namespace {
// Points without art: the gap between them is the distance between their places.
const Registrar<objmousegoin> r_target("objmousegoin",
                                       [](TypeBuilder<objmousegoin>& t) { t.visible(false); });
const Registrar<objviewmouse> r_camera("objviewmouse",
                                       [](TypeBuilder<objviewmouse>& t) { t.visible(false); });
}  // namespace

}  // namespace cinder
