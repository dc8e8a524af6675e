// A uniform grid of bounding boxes, rebuilt for each collision phase, so pairs are found without testing all.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

class Instance;

class SpatialGrid {
public:
    explicit SpatialGrid(double cell = 96) : cell_(cell) {}
    void clear();
    void insert(Instance* inst, const Box& b);
    // Appends every inserted instance whose box may overlap `b`, each once, in no particular order.
    void query(const Box& b, std::vector<Instance*>& out);
    size_t size() const { return count_; }

private:
    struct Entry {
        Instance* inst;
        Box box;
        uint64_t stamp;
    };
    static uint64_t key(int64_t cx, int64_t cy) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy); }
    int64_t cell_of(double v) const;
    double cell_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> used_keys_;
    uint64_t stamp_ = 0;
    size_t count_ = 0;
};

}  // namespace cinder
