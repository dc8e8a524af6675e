// The soak's heap check: the live heap at the end of a run against the peak of a reference window that ends
// well before the end, so that a heap still growing in the last part of a run of any length fails the check.
#pragma once

#include <algorithm>
#include <vector>

namespace cinder::soak {

constexpr double heap_margin_ratio = 0.10;  // the end may exceed the reference window's peak by this share
constexpr double heap_margin_bytes = 1e6;   // ... plus this much (the heap moves by about 0.3 MB)
// The reference window, as shares of the run: after the first visits have filled the caches, and ending
// two fifths of the run before its end.
constexpr double window_from_share = 0.3, window_to_share = 0.6;
constexpr double shortest_checked_minutes = 5;  // shorter runs are not checked

struct HeapSample {
    double minute;  // game minutes from the start
    double bytes;
};

struct HeapVerdict {
    bool checked = false;  // the run was long enough and the window held a sample
    bool grew = false;
    double from = 0, to = 0;  // the reference window, in minutes
    double peak = 0, end = 0, allowed = 0;
};

// `samples` in time order, the last one taken at the end of the run.
inline HeapVerdict check_heap(const std::vector<HeapSample>& samples, double run_minutes) {
    HeapVerdict v;
    v.from = run_minutes * window_from_share;
    v.to = run_minutes * window_to_share;
    if (run_minutes < shortest_checked_minutes || samples.empty()) return v;
    bool any = false;
    for (const HeapSample& s : samples) {
        if (s.minute < v.from || s.minute > v.to) continue;
        v.peak = any ? std::max(v.peak, s.bytes) : s.bytes;
        any = true;
    }
    if (!any) return v;
    v.checked = true;
    v.end = samples.back().bytes;
    v.allowed = v.peak * (1 + heap_margin_ratio) + heap_margin_bytes;
    v.grew = v.end > v.allowed;
    return v;
}

}  // namespace cinder::soak
