// Small value types for the room's geometry: degrees with 0 east, 90 north and y growing downward.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace cinder {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double unlimited = std::numeric_limits<double>::infinity();
// Reals compare equal within this margin, as the game's tolerant comparisons expect.
inline constexpr double real_epsilon = 1e-5;

struct Vec2 {
    double x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// An axis-aligned box from (left, top) to (right, bottom). Two boxes that only touch along an edge do not
// overlap, so things placed edge to edge stay apart; a point on the edge is contained.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    constexpr bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

inline double dsin(double deg) { return std::sin(deg * pi / 180.0); }
inline double dcos(double deg) { return std::cos(deg * pi / 180.0); }

inline bool real_equal(double a, double b) { return std::fabs(a - b) < real_epsilon; }
inline bool real_less(double a, double b) { return a < b && !real_equal(a, b); }
inline bool real_greater(double a, double b) { return a > b && !real_equal(a, b); }

// Direction from one point to another in degrees [0, 360), 90 pointing up the screen.
inline double point_direction(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / pi;
    return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }
// Wraps any angle into [0, 360).
inline double wrap_degrees(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
// The quarter a direction faces, 0, 90, 180 or 270: 90 from `north_from` up to 180 - north_from, 180 from
// there up to 180 + north_from, 270 from there up to and with 360 - north_from, 0 round east.
inline int quarter_facing(double direction, double north_from) {
    const double d = wrap_degrees(direction);
    if (d >= north_from && d < 180 - north_from) return 90;
    if (d >= 180 - north_from && d < 180 + north_from) return 180;
    if (d >= 180 + north_from && d <= 360 - north_from) return 270;
    return 0;
}
// Signed smallest turn from `from` to `to`, in (-180, 180].
inline double angle_difference(double to, double from) {
    double d = wrap_degrees(to - from);
    return d > 180.0 ? d - 360.0 : d;
}

// A collision shape in sprite pixels, measured from the sprite's top-left corner: one or more convex
// polygons. A box is a four-point polygon. An empty shape makes its owner a point.
struct Shape {
    std::vector<std::vector<Vec2>> parts;
    bool empty() const { return parts.empty(); }
    static Shape box(double left, double top, double right, double bottom) {
        return Shape{{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}};
    }
};

// How an instance places its sprite's shape in the room.
struct Placement {
    double x = 0, y = 0;  // the instance's position
    double origin_x = 0, origin_y = 0;
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees, counterclockwise on screen
};

// A shape placed in the room: convex polygons in room coordinates and their bounding box.
// What the test of two boxes reads comes first, in one cache line.
struct WorldShape {
    Box bounds;
    // One unturned box (its corners are the bounds' corners): the normals of its edges are (x_normal, 0)
    // and (0, y_normal), up to sign, so two such shapes are tested on four axes of two values each.
    double x_normal = 0, y_normal = 0;
    bool box = false;
    bool point = false;  // no shape: the instance is the point (x, y)
    // Placed from an unturned box: its corners' offsets from the position, so that a move alone places the
    // shape again with the same arithmetic (place_box_at).
    bool from_box = false;
    double left_offset = 0, right_offset = 0, top_offset = 0, bottom_offset = 0;
    std::vector<std::vector<Vec2>> parts;
};

WorldShape place_shape(const Shape& shape, const Placement& p);
void place_shape_into(const Shape& shape, const Placement& p, WorldShape& out);
// Places again at (x, y) a shape placed from an unturned box with the same scale; false for any other shape.
// Inline: a crowd's push-offs move their shapes pair by pair.
inline bool place_box_at(WorldShape& s, double x, double y) {
    if (!s.from_box) return false;
    const double x0 = x + s.left_offset, x1 = x + s.right_offset;
    const double y0 = y + s.top_offset, y1 = y + s.bottom_offset;
    std::vector<Vec2>& dst = s.parts[0];
    dst[0] = {x0, y0};
    dst[1] = {x1, y0};
    dst[2] = {x1, y1};
    dst[3] = {x0, y1};
    // The corners' own differences, as mark_box() takes them.
    s.box = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
    if (s.box) {
        // Finite sides: what the pass over the corners below comes to.
        s.bounds = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    } else {
        Box b{unlimited, unlimited, -unlimited, -unlimited};
        for (const Vec2& q : dst) {
            b.left = std::min(b.left, q.x);
            b.top = std::min(b.top, q.y);
            b.right = std::max(b.right, q.x);
            b.bottom = std::max(b.bottom, q.y);
        }
        s.bounds = b;
    }
    s.y_normal = x1 - x0;
    s.x_normal = -(y1 - y0);
    return true;
}

bool convex_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
// The test of any other pair of shapes whose bounds overlap, for shapes_overlap().
bool shapes_overlap_in_general(const WorldShape& a, const WorldShape& b);

namespace detail {
// On a normal with one zero component a corner projects to k times its x (or y), and rounding keeps the
// order of products, so a box's extremes there are its sides' products: what the test over the four corners
// finds, with the same arithmetic. A zero normal (a box of no width) is skipped, as the full test skips it.
inline bool separated_on(double k, double a_lo, double a_hi, double b_lo, double b_hi) {
    if (k == 0) return false;
    const double a1 = a_lo * k, a2 = a_hi * k, b1 = b_lo * k, b2 = b_hi * k;
    return std::max(a1, a2) <= std::min(b1, b2) || std::max(b1, b2) <= std::min(a1, a2);
}
}  // namespace detail

// Two boxes along the axes are tested here, on the normals of both boxes' edges (an edge and the one across
// from it give normals of opposite sign, which separate alike); any other pair out of line.
inline bool shapes_overlap(const WorldShape& a, const WorldShape& b) {
    if (!a.bounds.overlaps(b.bounds)) return false;
    if (!a.box || !b.box) return shapes_overlap_in_general(a, b);
    const Box &p = a.bounds, &q = b.bounds;
    return !detail::separated_on(a.x_normal, p.left, p.right, q.left, q.right) &&
           !detail::separated_on(a.y_normal, p.top, p.bottom, q.top, q.bottom) &&
           !detail::separated_on(b.x_normal, p.left, p.right, q.left, q.right) &&
           !detail::separated_on(b.y_normal, p.top, p.bottom, q.top, q.bottom);
}
bool shape_contains(const WorldShape& s, Vec2 p);
bool segment_hits_shape(const WorldShape& s, Vec2 a, Vec2 b);
bool box_hits_shape(const WorldShape& s, const Box& box);
// Gap between two bounding boxes (0 when they touch or overlap) and from a box to a point.
double box_gap(const Box& a, const Box& b);
double box_point_gap(const Box& a, Vec2 p);

// Facing sectors: the player and barricades use 50/130/230/310, zombies and pets 60/120/240/300.
int facing_player(double direction);
int facing_creature(double direction);

}  // namespace cinder
