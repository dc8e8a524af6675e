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
    for (double turn = 0; turn <= max_turn; turn += turn_increment) {
        for (int side = 0; side < (turn == 0 ? 1 : 2); ++side) {
            double dir = wrap_degrees(goal + (side == 0 ? turn : -turn));
            double lx = i.x + lengthdir_x(look, dir), ly = i.y + lengthdir_y(look, dir);
            double sx = i.x + lengthdir_x(step_len, dir), sy = i.y + lengthdir_y(step_len, dir);
            if (place_free_of(i, lx, ly, mover_solids_) && place_free_of(i, sx, sy, mover_solids_)) {
                i.x = sx;
                i.y = sy;
                i.direction = dir;
                return true;
            }
        }
    }
    return false;
}

}  // namespace cinder
