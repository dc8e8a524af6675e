// Movers: toward a point, to contact with a solid, and the obstacle-avoiding step.
#include <algorithm>
#include <cmath>

#include "platform/world.hpp"

namespace cinder {

void World::move_towards_point(Instance& i, double x, double y, double speed) const {
    i.direction = point_direction(i.x, i.y, x, y);
    i.speed = speed;
}

void World::move_contact_solid(Instance& i, double direction, double distance) const {
    solids_around(i, distance, mover_solids_);
    if (!place_free_of(i, i.x, i.y, mover_solids_)) return;
    const double dx = dcos(direction), dy = -dsin(direction);
    // Whole-pixel probes up to the limit, then the exact remainder, so the walk ends just short of a wall.
    double done = 0;
    while (done < distance) {
        double next = std::min(distance, done + 1.0);
        if (!place_free_of(i, i.x + dx * (next - done), i.y + dy * (next - done), mover_solids_)) break;
        i.x += dx * (next - done);
        i.y += dy * (next - done);
        done = next;
    }
}

namespace {
// The side is kept while the straight way stays blocked, and for this many free steps after, so that a corner
// met again just past an obstacle is gone round the same way.
constexpr int keep_side_free_steps = 15;
// Going round by the kept side may turn up to straight back, which follows an obstacle's edge round its
// corners.
constexpr double kept_side_turn = 180;
}  // namespace

bool World::step_avoiding(Instance& i, double tx, double ty, double step_len, double max_turn,
                          double turn_increment) const {
    double dist = point_distance(i.x, i.y, tx, ty);
    const Box b = i.bbox();
    // Look ahead further than one step so that walls are seen before they are touched.
    const double look = std::max(step_len, std::max(b.width(), b.height()) * 0.75);
    solids_around(i, look, mover_solids_);
    if (dist <= step_len) {
        if (place_free_of(i, tx, ty, mover_solids_)) {
            if (dist > 0) i.direction = point_direction(i.x, i.y, tx, ty);
            i.x = tx;
            i.y = ty;
            return true;
        }
    }
    const double goal = point_direction(i.x, i.y, tx, ty);
    auto try_heading = [&](double turn) {
        const double dir = wrap_degrees(goal + turn);
        const double lx = i.x + lengthdir_x(look, dir), ly = i.y + lengthdir_y(look, dir);
        const double sx = i.x + lengthdir_x(step_len, dir), sy = i.y + lengthdir_y(step_len, dir);
        if (!place_free_of(i, lx, ly, mover_solids_) || !place_free_of(i, sx, sy, mover_solids_))
            return false;
        i.x = sx;
        i.y = sy;
        i.direction = dir;
        return true;
    };
    if (try_heading(0)) {
        if (i.avoid_side != 0 && ++i.avoid_free_steps > keep_side_free_steps) i.avoid_side = 0;
        return true;
    }
    i.avoid_free_steps = 0;
    // Blocked with a side chosen: the least turn toward the goal on that side, so the step follows the
    // obstacle's edge; only when that side is shut does it go round by the other. A mover caught inside a
    // solid (pushed there by a crowd) has no edge to follow and searches as with no side, which costs less.
    if (i.avoid_side != 0 && place_free_of(i, i.x, i.y, mover_solids_)) {
        for (int side : {i.avoid_side, -i.avoid_side})
            for (double turn = turn_increment; turn <= kept_side_turn; turn += turn_increment)
                if (try_heading(side * turn)) {
                    i.avoid_side = side;
                    return true;
                }
        return false;
    }
    // Blocked with no side yet: the least turn either way, left first, and that side is kept.
    for (double turn = turn_increment; turn <= max_turn; turn += turn_increment)
        for (int side : {1, -1})
            if (try_heading(side * turn)) {
                i.avoid_side = side;
                return true;
            }
    return false;
}

}  // namespace cinder
