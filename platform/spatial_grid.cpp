#include "platform/spatial_grid.hpp"

#include <algorithm>
#include <cmath>

#include "platform/value.hpp"

namespace cinder {

namespace {
constexpr int max_cells_per_axis = 256;  // a spread-out crowd gets larger cells, not a huge grid
constexpr int max_cells_per_entry = 64;  // larger boxes go to one list tested on every query
static_assert(max_cells_per_axis <= 256, "an item keeps its first cell's column and row in a byte each");
}  // namespace

void SpatialGrid::clear() {
    entries_.clear();
    tags_.clear();
    built_ = false;
}

void SpatialGrid::insert(Instance* inst, const Box& b, int tag) {
    entries_.push_back({inst, b, tag});
    tags_.push_back(tag);
    built_ = false;
}

SpatialGrid::Range SpatialGrid::range_of(const Box& b) const {
    auto cell = [&](double v, double origin, int n) {
        const double c = (v - origin) / cell_;
        if (!(c >= 0)) return 0;                      // NaN lands in the first cell too
        return c >= n ? n - 1 : static_cast<int>(c);  // truncation is the floor of what is left
    };
    return {cell(b.left, origin_x_, nx_), cell(b.top, origin_y_, ny_), cell(b.right, origin_x_, nx_),
            cell(b.bottom, origin_y_, ny_)};
}

SpatialGrid::Item SpatialGrid::item_of(size_t entry, const Range& g) const {
    return {entries_[entry].box, static_cast<uint32_t>(entry), static_cast<uint8_t>(g.x0),
            static_cast<uint8_t>(g.y0)};
}

void SpatialGrid::build() {
    built_ = true;
    big_.clear();
    fine_.items.clear();
    if (entries_.empty()) {
        nx_ = ny_ = 0;
        starts_.assign(1, 0);
        items_.clear();
        return;
    }
    double l = entries_[0].box.left, t = entries_[0].box.top, r = entries_[0].box.right,
           btm = entries_[0].box.bottom;
    for (const Entry& e : entries_) {
        l = std::min(l, e.box.left);
        t = std::min(t, e.box.top);
        r = std::max(r, e.box.right);
        btm = std::max(btm, e.box.bottom);
    }
    const double span = std::max(r - l, btm - t);
    // With a crowd apart, the coarse cells hold the few larger boxes: larger cells, fewer of them to a query.
    const double coarse = crowd_ ? 2 * base_cell_ : base_cell_;
    cell_ = std::max(coarse, span / max_cells_per_axis);
    if (!std::isfinite(cell_)) cell_ = coarse;
    origin_x_ = std::isfinite(l) ? l : 0;
    origin_y_ = std::isfinite(t) ? t : 0;
    nx_ = std::clamp(whole<int>((r - l) / cell_ + 1), 1, max_cells_per_axis);
    ny_ = std::clamp(whole<int>((btm - t) / cell_ + 1), 1, max_cells_per_axis);
    Fine& fine = fine_;
    fine.cell = std::max(base_cell_ / 2, span / max_cells_per_axis);
    if (!std::isfinite(fine.cell)) fine.cell = base_cell_ / 2;
    fine.per_cell = 1 / fine.cell;
    fine.nx = std::clamp(whole<int>((r - l) / fine.cell + 1), 1, max_cells_per_axis);
    fine.ny = std::clamp(whole<int>((btm - t) / fine.cell + 1), 1, max_cells_per_axis);
    // Counting sorts of the entries into their cells: flat arrays, no allocation per cell.
    starts_.assign(size_t(nx_) * ny_ + 1, 0);
    fine.starts.assign(crowd_ ? size_t(fine.nx) * fine.ny + 1 : 1, 0);
    fine.cell_of.assign(entries_.size(), -1);
    double widest = 0, tallest = 0;
    std::vector<Range>& ranges = ranges_;
    ranges.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Box& b = entries_[i].box;
        // Near enough the room that a pixel of margin is far above any rounding of a query's reach.
        constexpr double near = 1e9;
        const bool small = crowd_ && b.right - b.left <= base_cell_ && b.bottom - b.top <= base_cell_ &&
                           b.left >= -near && b.top >= -near && b.right <= near && b.bottom <= near;
        if (small) {
            const int c = fine.row(b.top, origin_y_) * fine.nx + fine.column(b.left, origin_x_);
            fine.cell_of[i] = c;
            ++fine.starts[size_t(c) + 1];
            widest = std::max(widest, b.right - b.left);
            tallest = std::max(tallest, b.bottom - b.top);
            ranges[i].x0 = -1;
            continue;
        }
        Range g = range_of(b);
        ranges[i] = g;
        if ((g.x1 - g.x0 + 1) * (g.y1 - g.y0 + 1) > max_cells_per_entry) {
            big_.push_back(item_of(i, g));
            ranges[i].x0 = -1;
            continue;
        }
        for (int cy = g.y0; cy <= g.y1; ++cy)
            for (int cx = g.x0; cx <= g.x1; ++cx) ++starts_[size_t(cy) * nx_ + cx + 1];
    }
    fine.reach_x = widest + 1;
    fine.reach_y = tallest + 1;
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    for (size_t c = 1; c < fine.starts.size(); ++c) fine.starts[c] += fine.starts[c - 1];
    // Every item is written below: a grid the size of the last step's costs nothing.
    items_.resize(starts_.back());
    fine.items.resize(fine.starts.back());
    std::vector<int>& fill = fill_;
    fill.assign(starts_.begin(), starts_.end() - 1);
    // The fine cells' starts are counted up as they fill, then moved back by one cell.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (fine.cell_of[i] >= 0) {
            fine.items[size_t(fine.starts[size_t(fine.cell_of[i])]++)] = {entries_[i].box, uint32_t(i), 0, 0};
            continue;
        }
        const Range& g = ranges[i];
        if (g.x0 < 0) continue;
        const Item item = item_of(i, g);
        for (int cy = g.y0; cy <= g.y1; ++cy)
            for (int cx = g.x0; cx <= g.x1; ++cx) items_[fill[size_t(cy) * nx_ + cx]++] = item;
    }
    for (size_t c = fine.starts.size() - 1; c > 0; --c) fine.starts[c] = fine.starts[c - 1];
    fine.starts[0] = 0;
    // A query reads each big entry once, each fine item at most once (rows and cells apart) and each coarse
    // cell's items once.
    hits_.resize(big_.size() + fine.items.size() + items_.size() + 1);
}

void SpatialGrid::query(const Box& b, std::vector<Instance*>& out) {
    visit(b, [&](uint32_t entry, int) { out.push_back(entries_[entry].inst); });
}

}  // namespace cinder
