// What the world answers about places: gaps, overlaps, lines, rectangles and points.
#include "platform/world.hpp"

#include <algorithm>

#include "platform/assets.hpp"

namespace cinder {

double World::gap(const Instance& from, TypeId type) const {
    Instance* n = nearest(type, from.x, from.y, &from);
    if (!n) return unlimited;
    return box_gap(from.bbox(), n->bbox());
}

double World::gap_to_point(const Instance& from, double x, double y) const {
    return box_point_gap(from.bbox(), {x, y});
}

namespace {
// The instance's shape as it would stand at (x, y), in a buffer reused from call to call.
const WorldShape& shape_at(const Instance& self, double x, double y) {
    static WorldShape ws;
    static const Shape none;
    const Sprite* s = self.mask_index ? self.mask_index : self.sprite_index;
    place_shape_into(s ? s->shape : none,
                     {x, y, s ? s->origin_x : 0, s ? s->origin_y : 0, self.image_xscale, self.image_yscale,
                      self.image_angle},
                     ws);
    return ws;
}
}  // namespace

Instance* World::place_meeting(const Instance& self, double x, double y, TypeId type) const {
    if (type >= (int)by_type_.size()) return nullptr;
    const WorldShape& ws = shape_at(self, x, y);
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return i;
    }
    return nullptr;
}

bool World::place_free_of_solids(const Instance& self, double x, double y) const {
    const WorldShape& ws = shape_at(self, x, y);
    for (Instance* i : order_) {
        if (!i->alive() || !i->solid || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return false;
    }
    return true;
}

Instance* World::collision_line(double x1, double y1, double x2, double y2, TypeId type,
                                const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (segment_hits_shape(i->shape(), {x1, y1}, {x2, y2})) return i;
    }
    return nullptr;
}

Instance* World::collision_rectangle(double x1, double y1, double x2, double y2, TypeId type,
                                     const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (box_hits_shape(i->shape(), b)) return i;
    }
    return nullptr;
}

Instance* World::collision_point(double x, double y, TypeId type, const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        if (shape_contains(i->shape(), {x, y})) return i;
    }
    return nullptr;
}

}  // namespace cinder
