// A uniform grid of bounding boxes, rebuilt for each collision phase, so pairs are found without testing all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

class Instance;

class SpatialGrid {
public:
    explicit SpatialGrid(double cell = 96) : base_cell_(cell) {}
    void clear();
    void insert(Instance* inst, const Box& b);
    // Appends every inserted instance whose box overlaps `b`, each once, in no particular order.
    void query(const Box& b, std::vector<Instance*>& out);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Instance* inst;
        Box box;
    };
    struct Range {
        int x0, y0, x1, y1;
    };
    // An entry as a cell lists it, with the first cell it covers: an entry over several cells is reported
    // only from the first of them that a query reaches, and a query reads its cells' lists straight through.
    struct Item {
        Box box;
        Instance* inst;
        int x0, y0;
    };
    void build();
    Range range_of(const Box& b) const;

    double base_cell_, cell_ = 96;
    double origin_x_ = 0, origin_y_ = 0;
    int nx_ = 0, ny_ = 0;
    bool built_ = false;
    std::vector<Entry> entries_;
    std::vector<int> starts_;  // per cell, where its items begin in `items_` (one more for the end)
    std::vector<Item> items_;
    std::vector<Item> big_;      // entries spanning too many cells, tested on every query
    std::vector<Range> ranges_;  // scratch of build(), kept to spare an allocation each step
    std::vector<int> fill_;
};

}  // namespace cinder
