#include "enemies/objmousepressed.hpp"

#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr double last_time = 1;  // gone once time is above this: in its second step
}  // namespace

void objmousepressed::step() {
    const Vec2 p = world().pointer_room();
    x = p.x;
    y = p.y;
    time += 1;
    if (time > last_time) destroy_self();
}

namespace {
const Registrar<objmousepressed> registered("objmousepressed", [](TypeBuilder<objmousepressed>& t) {
    t.sprite("sprmousepressed").visible(false);
    t.var("time", &objmousepressed::time);
});
}  // namespace

}  // namespace cinder
