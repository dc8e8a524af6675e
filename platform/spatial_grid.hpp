// A uniform grid of bounding boxes, rebuilt for each collision phase, so pairs are found without testing all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

class Instance;

class SpatialGrid {
public:
    // With `crowd`, boxes no larger than a cell are kept apart in a finer grid (see Fine).
    explicit SpatialGrid(double cell = 96, bool crowd = false) : base_cell_(cell), crowd_(crowd) {}
    void clear();
    // Entries are numbered from 0 in the order they are inserted; the tag is the caller's, kept beside the
    // box so a query's reader need not look at the instance.
    void insert(Instance* inst, const Box& b, int tag = -1);
    // Appends every inserted instance whose box overlaps `b`, each once, in no particular order.
    void query(const Box& b, std::vector<Instance*>& out);
    // Calls f(entry, tag) for every entry whose box overlaps `b`, each once, in no particular order; f must
    // not query this grid.
    template <class F>
    void visit(const Box& b, F&& f);
    size_t size() const { return entries_.size(); }
    Instance* instance(uint32_t entry) const { return entries_[entry].inst; }

private:
    struct Entry {
        Instance* inst;
        Box box;
        int tag;
    };
    struct Range {
        int x0, y0, x1, y1;
    };
    // An entry as a cell lists it, with the first cell it covers: an entry over several cells is reported
    // only from the first of them that a query reaches, and a query reads its cells' lists straight through.
    struct Item {
        Box box;
        uint32_t entry;
        uint8_t x0, y0;  // a grid has at most max_cells_per_axis cells a side
    };
    // A box no larger than a cell (a crowd's) is listed once, in a finer grid, by the cell of its top-left
    // corner: a query reads each row of that grid from the cell a largest such box to its left or above could
    // start in, one run of items with no repeats, so it reads few items it misses.
    struct Fine {
        double cell = 24, reach_x = 0, reach_y = 0;  // the cell, and how far a query looks left and up
        double per_cell = 1.0 / 24;  // cells per pixel: a product, as monotonic as the quotient and quicker
        int nx = 0, ny = 0;
        std::vector<int> starts;  // per cell, where its items begin (one more for the end)
        std::vector<Item> items;
        std::vector<int> cell_of;  // scratch of build(): each entry's cell, or -1 when it is not small
        int column(double v, double origin) const;
        int row(double v, double origin) const;
    };
    void build();
    Item item_of(size_t entry, const Range& g) const;
    Range range_of(const Box& b) const;

    double base_cell_, cell_ = 96;
    bool crowd_ = false;
    double origin_x_ = 0, origin_y_ = 0;
    int nx_ = 0, ny_ = 0;
    bool built_ = false;
    std::vector<Entry> entries_;
    std::vector<int> tags_;    // the entries' tags, apart: a query's hits read them from few cache lines
    std::vector<int> starts_;  // per cell, where its items begin in `items_` (one more for the end)
    std::vector<Item> items_;
    std::vector<Item> big_;      // entries spanning too many cells, tested on every query
    std::vector<Range> ranges_;  // scratch of build(), kept to spare an allocation each step
    std::vector<int> fill_;
    Fine fine_;
    std::vector<uint32_t> hits_;  // a query's hits; room for every item a query can read, and one more
};

inline int SpatialGrid::Fine::column(double v, double origin) const {
    const double c = (v - origin) * per_cell;
    if (!(c >= 0)) return 0;                        // NaN lands in the first cell too
    return c >= nx ? nx - 1 : static_cast<int>(c);  // truncation is the floor of what is left
}

inline int SpatialGrid::Fine::row(double v, double origin) const {
    const double c = (v - origin) * per_cell;
    if (!(c >= 0)) return 0;
    return c >= ny ? ny - 1 : static_cast<int>(c);
}

template <class F>
void SpatialGrid::visit(const Box& b, F&& f) {
    if (!built_) build();
    if (entries_.empty()) return;
    // The hits are written down first, each item's number stored and kept only when its box overlaps: a
    // crowd's cells are full of boxes that fail one test or another at random, which no branch predicts.
    uint32_t* const hits = hits_.data();
    uint32_t* out = hits;
    auto overlaps = [&](const Item& it) {
        return (it.box.left < b.right) & (b.left < it.box.right) & (it.box.top < b.bottom) &
               (b.top < it.box.bottom);
    };
    for (const Item& it : big_) {
        *out = it.entry;
        out += overlaps(it);
    }
    if (!fine_.items.empty()) {
        const int x0 = fine_.column(b.left - fine_.reach_x, origin_x_), x1 = fine_.column(b.right, origin_x_);
        const int y0 = fine_.row(b.top - fine_.reach_y, origin_y_), y1 = fine_.row(b.bottom, origin_y_);
        for (int cy = y0; cy <= y1; ++cy) {
            const size_t row = size_t(cy) * fine_.nx;
            const Item* it = fine_.items.data() + fine_.starts[row + x0];
            const Item* end = fine_.items.data() + fine_.starts[row + x1 + 1];
            for (; it != end; ++it) {
                *out = it->entry;
                out += overlaps(*it);
            }
        }
    }
    if (!items_.empty()) {
        const Range g = range_of(b);
        for (int cy = g.y0; cy <= g.y1; ++cy)
            for (int cx = g.x0; cx <= g.x1; ++cx) {
                const size_t c = size_t(cy) * nx_ + cx;
                const Item* it = items_.data() + starts_[c];
                const Item* end = items_.data() + starts_[c + 1];
                // An entry is reported from the first of its cells that this query reaches: its own first row
                // and column, or the query's.
                const bool any_column = cx == g.x0, any_row = cy == g.y0;
                for (; it != end; ++it) {
                    const bool first = (any_column | (it->x0 == cx)) & (any_row | (it->y0 == cy));
                    *out = it->entry;
                    out += overlaps(*it) & first;
                }
            }
    }
    for (const uint32_t* h = hits; h != out; ++h) f(*h, tags_[*h]);
}

}  // namespace cinder
