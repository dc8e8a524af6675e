#include "platform/spatial_grid.hpp"

#include <cmath>

namespace cinder {

namespace {
// Boxes larger than this many cells a side go to one shared list instead of every cell.
constexpr int64_t max_cells_per_side = 32;
constexpr uint64_t big_key = ~0ull;
}  // namespace

int64_t SpatialGrid::cell_of(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }

void SpatialGrid::clear() {
    for (uint64_t k : used_keys_) cells_[k].clear();
    used_keys_.clear();
    entries_.clear();
    count_ = 0;
}

void SpatialGrid::insert(Instance* inst, const Box& b) {
    const int idx = static_cast<int>(entries_.size());
    entries_.push_back({inst, b, 0});
    ++count_;
    int64_t x0 = cell_of(b.left), x1 = cell_of(b.right), y0 = cell_of(b.top), y1 = cell_of(b.bottom);
    auto add = [&](uint64_t k) {
        auto& v = cells_[k];
        if (v.empty()) used_keys_.push_back(k);
        v.push_back(idx);
    };
    if (x1 - x0 >= max_cells_per_side || y1 - y0 >= max_cells_per_side) {
        add(big_key);
        return;
    }
    for (int64_t cx = x0; cx <= x1; ++cx)
        for (int64_t cy = y0; cy <= y1; ++cy) add(key(cx, cy));
}

void SpatialGrid::query(const Box& b, std::vector<Instance*>& out) {
    ++stamp_;
    auto visit = [&](uint64_t k) {
        auto it = cells_.find(k);
        if (it == cells_.end()) return;
        for (int idx : it->second) {
            Entry& e = entries_[idx];
            if (e.stamp == stamp_) continue;
            e.stamp = stamp_;
            if (e.box.overlaps(b)) out.push_back(e.inst);
        }
    };
    visit(big_key);
    int64_t x0 = cell_of(b.left), x1 = cell_of(b.right), y0 = cell_of(b.top), y1 = cell_of(b.bottom);
    if (x1 - x0 >= max_cells_per_side || y1 - y0 >= max_cells_per_side) {
        // A huge query box: scan the entries instead of the cells.
        for (auto& e : entries_)
            if (e.stamp != stamp_ && e.box.overlaps(b)) {
                e.stamp = stamp_;
                out.push_back(e.inst);
            }
        return;
    }
    for (int64_t cx = x0; cx <= x1; ++cx)
        for (int64_t cy = y0; cy <= y1; ++cy) visit(key(cx, cy));
}

}  // namespace cinder
