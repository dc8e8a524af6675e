// What the world answers about places: gaps, overlaps, lines, rectangles and points.
#include <algorithm>

#include "platform/assets.hpp"
#include "platform/world.hpp"

namespace cinder {

// Measures box to box, so the outline inside each box does not count. nearest() chooses the
// partner from this instance's x and y, and unlimited is returned when it finds none.
double World::gap(const Instance& from, TypeId type) const {
    Instance* n = nearest(type, from.x, from.y, &from);
    if (!n) return unlimited;
    return box_gap(from.bbox(), n->bbox());
}

double World::gap_to_point(const Instance& from, double x, double y) const {
    return box_point_gap(from.bbox(), {x, y});
}

namespace {
// Index queries look a pixel wider than the shape, so that shapes meeting at an edge are never left out.
constexpr double index_margin = 1;

Box grown(const Box& b, double by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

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
        // Destroyed instances stay in the list until sweep() removes them, hence the life check.
        if (!i->alive() || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return i;
    }
    return nullptr;
}

// Compares the solids in the grid with the values index_solids() saved. Those in moving_solids_
// are left out, as they have no grid entry to go stale.
bool World::indexed_solid_moved() const {
    // Every field is compared without a branch between them, and a solid's life is read only when it moved.
    for (const IndexedSolid& s : indexed_solids_) {
        const Instance& i = *s.inst;
        const bool moved = (i.x != s.x) | (i.y != s.y) | (i.image_xscale != s.xscale) |
                           (i.image_yscale != s.yscale) | (i.image_angle != s.angle) |
                           ((i.mask_index ? i.mask_index : i.sprite_index) != s.mask);
        if (moved && i.alive_) return true;
    }
    return false;
}

// Splits the living solids in two: those in the grid, found by box, and those seen to move, kept
// in a plain list. A solid whose box left is 32 at one build and 36 at the next joins the list,
// and its later moves force no rebuild.
void World::index_solids() const {
    solids_indexed_ = true;
    solid_grid_.clear();
    moving_solids_.clear();
    indexed_solids_.clear();
    for (Instance* i : order_) {
        if (!i->alive_ || !i->solid) continue;
        const Box b = i->bbox();
        // solid_seen_ keeps the first build from comparing against a box that was never recorded.
        if (i->solid_seen_ && (b.left != i->solid_box_.left || b.top != i->solid_box_.top ||
                               b.right != i->solid_box_.right || b.bottom != i->solid_box_.bottom))
            i->solid_moves_ = true;
        i->solid_seen_ = true;
        i->solid_box_ = b;
        if (i->solid_moves_) {
            moving_solids_.push_back(i);
            continue;
        }
        solid_grid_.insert(i, b);
        // These must stay the same fields that indexed_solid_moved() compares, or a change would
        // leave the grid stale.
        indexed_solids_.push_back({i, i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle,
                                   i->mask_index ? i->mask_index : i->sprite_index});
    }
}

void World::solids_near(const Box& b, std::vector<Instance*>& out) const {
    if (!solids_indexed_ || indexed_solid_moved()) index_solids();
    out.clear();
    solid_grid_.query(b, out);
    // Moving solids are added wherever they stand, so callers still need the exact shape test.
    out.insert(out.end(), moving_solids_.begin(), moving_solids_.end());
}

bool World::free_of(const Instance& self, const WorldShape& ws, const std::vector<Instance*>& solids) const {
    for (Instance* i : solids) {
        // Life and solidity are read again because the list may be older than the latest change to
        // either.
        if (!i->alive_ || !i->solid || i == &self) continue;
        if (shapes_overlap(ws, i->shape())) return false;
    }
    return true;
}

bool World::place_free_of_solids(const Instance& self, double x, double y) const {
    // ws lives in the shared buffer: nothing may call shape_at() again before free_of() has used
    // it.
    const WorldShape& ws = shape_at(self, x, y);
    solids_near(grown(ws.bounds, index_margin), solid_scratch_);
    return free_of(self, ws, solid_scratch_);
}

// Lets a caller try many positions against one list from solids_around(), which must cover them
// all.
bool World::place_free_of(const Instance& self, double x, double y,
                          const std::vector<Instance*>& solids) const {
    return free_of(self, shape_at(self, x, y), solids);
}

void World::solids_around(const Instance& self, double reach, std::vector<Instance*>& out) const {
    // With a box spanning 100 to 116 and a reach of 8, the search spans 91 to 125, so a shift of 8
    // to 108–124 stays covered.
    solids_near(grown(self.bbox(), reach + index_margin), out);
}

Instance* World::collision_line(double x1, double y1, double x2, double y2, TypeId type,
                                const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    for (Instance* i : by_type_[type]) {
        if (!i->alive() || i == exclude) continue;
        // Returns the first hit in list order, not the one closest to the line's start.
        if (segment_hits_shape(i->shape(), {x1, y1}, {x2, y2})) return i;
    }
    return nullptr;
}

Instance* World::collision_rectangle(double x1, double y1, double x2, double y2, TypeId type,
                                     const Instance* exclude) const {
    if (type >= (int)by_type_.size()) return nullptr;
    // Corners may come in any order: x1 = 50 and x2 = 10 give left 10 and right 50.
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
        // Where instances overlap, list order decides, not depth.
        if (shape_contains(i->shape(), {x, y})) return i;
    }
    return nullptr;
}

}  // namespace cinder
