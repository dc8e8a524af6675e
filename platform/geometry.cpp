/*
 * Turns a sprite's collision shape into room coordinates and answers overlap, containment, segment
 * and distance questions about the result. Placement fills a WorldShape with its polygons, their
 * bounds and, for a lone upright box, the edge normals that let shapes_overlap() skip the polygon
 * walk. The queries try the bounds first where they can, then look part by part for a line that
 * separates two convex polygons.
 */
#include "platform/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace cinder {

namespace {
// Marks a shape that is one box along the axes, with finite corners, and keeps its edges' normals as the
// separating-axis test forms them, (-e.y, e.x) for an edge e.
void mark_box(WorldShape& s) {
    s.box = false;
    if (s.parts.size() != 1 || s.parts[0].size() != 4) return;
    const std::vector<Vec2>& p = s.parts[0];
    for (const Vec2& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    // Exact equality is needed, since the short test reads the sides from the bounds instead of
    // the corners. A box from (0, 0) to (10, 4) gets y_normal 10 and x_normal -4.
    if (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) {
        s.y_normal = p[1].x - p[0].x;     // edges 0 and 2 lie along x
        s.x_normal = -(p[2].y - p[1].y);  // edges 1 and 3 along y
    } else if (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) {
        s.x_normal = -(p[1].y - p[0].y);
        s.y_normal = p[2].x - p[1].x;
    } else {
        return;
    }
    s.box = true;
}
// An unturned shape of one box, its corners in the order Shape::box gives them, placed with the arithmetic of
// the general case below: two x and two y values, each the same for the corners that share it.
bool place_box_into(const Shape& shape, const Placement& p, WorldShape& out) {
    if (shape.parts.size() != 1) return false;
    const std::vector<Vec2>& src = shape.parts[0];
    if (src.size() != 4 || src[0].y != src[1].y || src[1].x != src[2].x || src[2].y != src[3].y ||
        src[3].x != src[0].x)
        return false;
    // Set before place_box_at(), which refuses a shape without it. The caller has already sized
    // out.parts to one.
    out.from_box = true;
    // Mirroring swaps the sides: with left 2, right 14, origin 8 and xscale -1 the offsets are 6
    // and -6. They stay in corner order, and place_box_at() sorts them for the bounds.
    out.left_offset = (src[0].x - p.origin_x) * p.xscale;
    out.right_offset = (src[1].x - p.origin_x) * p.xscale;
    out.top_offset = (src[0].y - p.origin_y) * p.yscale;
    out.bottom_offset = (src[2].y - p.origin_y) * p.yscale;
    out.parts[0].resize(4);
    place_box_at(out, p.x, p.y);
    return true;
}
}  // namespace

void place_shape_into(const Shape& shape, const Placement& p, WorldShape& out) {
    out.parts.resize(shape.parts.size());
    out.point = shape.empty();
    // `out` may still hold an earlier shape, and a stale from_box would let place_box_at()
    // overwrite corners that are not a box's.
    out.box = out.from_box = false;
    if (out.point) {
        out.bounds = {p.x, p.y, p.x, p.y};
        return;
    }
    const bool turned = p.angle != 0;
    if (!turned && place_box_into(shape, p, out)) return;
    const double c = turned ? dcos(p.angle) : 1, s = turned ? dsin(p.angle) : 0;
    // Inside out, so the first corner replaces all four sides.
    Box b{unlimited, unlimited, -unlimited, -unlimited};
    for (size_t i = 0; i < shape.parts.size(); ++i) {
        const auto& src = shape.parts[i];
        auto& dst = out.parts[i];
        dst.resize(src.size());
        for (size_t k = 0; k < src.size(); ++k) {
            double lx = (src[k].x - p.origin_x) * p.xscale;
            double ly = (src[k].y - p.origin_y) * p.yscale;
            // Counterclockwise on screen with y down.
            double rx = turned ? lx * c + ly * s : lx;
            // At 90 degrees the offset (1, 0) becomes about (0, -1), which is up the screen.
            double ry = turned ? -lx * s + ly * c : ly;
            Vec2 q{p.x + rx, p.y + ry};
            dst[k] = q;
            b.left = std::min(b.left, q.x);
            b.top = std::min(b.top, q.y);
            b.right = std::max(b.right, q.x);
            b.bottom = std::max(b.bottom, q.y);
        }
    }
    out.bounds = b;
    // A box can still be found here, such as one whose corners start along y, but from_box stays
    // false, so a move has to place it in full.
    mark_box(out);
}

WorldShape place_shape(const Shape& shape, const Placement& p) {
    WorldShape w;
    place_shape_into(shape, p, w);
    return w;
}

namespace {

// Needs at least one corner. The axis is not of unit length, so lo and hi compare only with values
// taken on the same axis.
void project(const std::vector<Vec2>& poly, Vec2 axis, double& lo, double& hi) {
    lo = hi = poly[0].x * axis.x + poly[0].y * axis.y;
    for (size_t i = 1; i < poly.size(); ++i) {
        double d = poly[i].x * axis.x + poly[i].y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool separated_by_edges_of(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = a[(i + 1) % n] - a[i];
        Vec2 axis{-e.y, e.x};
        // Two equal corners in a row give no direction. On a zero axis everything projects to 0,
        // which the test below would take for a gap.
        if (axis.x == 0 && axis.y == 0) continue;
        double alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        if (ahi <= blo || bhi <= alo) return true;  // touching is not overlapping
    }
    return false;
}

// The point must lie on the same side of every edge. Either winding works, so mirrored shapes need
// no reordering.
bool point_in_convex(const std::vector<Vec2>& poly, Vec2 p) {
    if (poly.size() < 3) return false;
    int sign = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        double cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // On the edge's own line: this edge doesn't decide, so a border point counts as inside,
        // and one beyond the edge's ends is left to the other edges.
        if (cr == 0) continue;
        int sg = cr > 0 ? 1 : -1;
        if (sign == 0)
            sign = sg;
        else if (sg != sign)
            return false;
    }
    return true;
}

}  // namespace

// Both sets of edges are tried, as the only separating axis may belong to either polygon. The
// empty check protects project(), which reads the first corner.
bool convex_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.empty() || b.empty()) return false;
    return !separated_by_edges_of(a, b) && !separated_by_edges_of(b, a);
}

bool shape_contains(const WorldShape& s, Vec2 p) {
    if (s.point || !s.bounds.contains(p)) return false;
    for (const auto& part : s.parts)
        if (point_in_convex(part, p)) return true;
    return false;
}

bool shapes_overlap_in_general(const WorldShape& a, const WorldShape& b) {
    // Points have no parts, so the loops below would never find them; their position is read from
    // the bounds.
    if (a.point && b.point) return a.bounds.left == b.bounds.left && a.bounds.top == b.bounds.top;
    if (a.point) return shape_contains(b, {a.bounds.left, a.bounds.top});
    if (b.point) return shape_contains(a, {b.bounds.left, b.bounds.top});
    for (const auto& pa : a.parts)
        for (const auto& pb : b.parts)
            if (convex_overlap(pa, pb)) return true;
    return false;
}

bool segment_hits_shape(const WorldShape& s, Vec2 a, Vec2 b) {
    if (s.point) return false;
    Box seg{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!seg.overlaps(s.bounds)) return false;
    // The segment is a polygon of two corners. Running exactly along a shape's edge is only
    // touching, so it is no hit.
    const std::vector<Vec2> line{a, b};
    for (const auto& part : s.parts)
        if (convex_overlap(line, part)) return true;
    return false;
}

bool box_hits_shape(const WorldShape& s, const Box& box) {
    if (!box.overlaps(s.bounds)) return false;
    // The strict bounds test has already settled a point: one at x 10 on a box ending at 10 is a
    // miss.
    if (s.point) return true;
    const std::vector<Vec2> quad{
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (const auto& part : s.parts)
        if (convex_overlap(quad, part)) return true;
    return false;
}

double box_gap(const Box& a, const Box& b) {
    // At most one difference per axis is positive for boxes with ordered sides. Gaps of 3 across
    // and 4 down give 5.
    double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

double box_point_gap(const Box& a, Vec2 p) { return box_gap(a, Box{p.x, p.y, p.x, p.y}); }

// The diagonals favour east and west: 50 gives 90, but 130 gives 180 and 310 still gives 270. An
// input of -60 wraps to 300 and gives 270.
int facing_player(double d) {
    d = wrap_degrees(d);
    if (d < 50 || d > 310) return 0;
    if (d < 130) return 90;
    if (d < 230) return 180;
    return 270;
}

// North and south are narrower than in facing_player(): 55 is 0 here and 90 there. The limits 60
// and 300 belong to 90 and 270.
int facing_creature(double d) {
    d = wrap_degrees(d);
    if (d < 60 || d > 300) return 0;
    if (d < 120) return 90;
    if (d < 240) return 180;
    return 270;
}

}  // namespace cinder
