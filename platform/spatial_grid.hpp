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
        uint64_t stamp;
    };
    struct Range {
        int x0, y0, x1, y1;
    };
    void build();
    Range range_of(const Box& b) const;
    void visit(int idx, const Box& b, std::vector<Instance*>& out);

    double base_cell_, cell_ = 96;
    double origin_x_ = 0, origin_y_ = 0;
    int nx_ = 0, ny_ = 0;
    bool built_ = false;
    std::vector<Entry> entries_;
    std::vector<int> starts_;  // per cell, where its entries begin in `items_` (one more for the end)
    std::vector<int> items_;
    std::vector<int> big_;       // entries spanning too many cells, tested on every query
    std::vector<Range> ranges_;  // scratch of build(), kept to spare an allocation each step
    std::vector<int> fill_;
    uint64_t stamp_ = 0;
};

}  // namespace cinder
