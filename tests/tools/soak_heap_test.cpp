// The soak's heap check on heap series recorded from real runs: flat runs pass at every length, and a leak
// planted in them fails, whether it runs from the start or only starts in the last part of the run.
#include "tools/soak_heap.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace cinder {
namespace {

// "minute megabytes" lines, one a game minute, as the soak prints them.
std::vector<soak::HeapSample> recorded(const std::string& name, double minutes) {
    std::ifstream in(std::string(CINDER_FIXTURE_DIR) + "/soak/" + name);
    std::vector<soak::HeapSample> out;
    for (double m = 0, mb = 0; in >> m >> mb;)
        if (m <= minutes) out.push_back({m, mb * 1e6});
    return out;
}

// Adds `mb_per_minute` from minute `from` on.
std::vector<soak::HeapSample> leaking(std::vector<soak::HeapSample> s, double mb_per_minute, double from) {
    for (soak::HeapSample& x : s)
        if (x.minute > from) x.bytes += (x.minute - from) * mb_per_minute * 1e6;
    return s;
}

struct SoakRun {
    const char* series;
    double minutes;
};
// The soak's logic-only hour (heap about 2 MB) and a drawn run under the sanitizers (heap about 65 MB, the
// rooms' textures left out), cut to the lengths the soak is run for.
const SoakRun runs[] = {
    {"logic_hour.txt", 10},           {"logic_hour.txt", 20},           {"logic_hour.txt", 60},
    {"drawn_twenty_minutes.txt", 10}, {"drawn_twenty_minutes.txt", 20},
};

TEST(SoakHeapCheck, RecordedFlatRunsPassAtEveryLength) {
    for (const SoakRun& r : runs) {
        const soak::HeapVerdict v = soak::check_heap(recorded(r.series, r.minutes), r.minutes);
        EXPECT_TRUE(v.checked) << r.series << ", " << r.minutes << " minutes";
        EXPECT_FALSE(v.grew) << r.series << ", " << r.minutes << " minutes: end " << v.end << ", allowed "
                             << v.allowed;
    }
}

TEST(SoakHeapCheck, APlantedLeakFailsAtEveryLength) {
    // Three megabytes a minute, about one room's kept pictures each time a room is entered.
    constexpr double leak_mb_per_minute = 3;
    for (const SoakRun& r : runs) {
        for (const double from : {0.0, r.minutes / 2}) {
            const auto series = leaking(recorded(r.series, r.minutes), leak_mb_per_minute, from);
            const soak::HeapVerdict v = soak::check_heap(series, r.minutes);
            EXPECT_TRUE(v.checked && v.grew)
                << r.series << ", " << r.minutes << " minutes, leaking from minute " << from << ": end "
                << v.end << ", allowed " << v.allowed;
        }
    }
}

TEST(SoakHeapCheck, ShortRunsAreNotChecked) {
    const soak::HeapVerdict v = soak::check_heap(recorded("logic_hour.txt", 4), 4);
    EXPECT_FALSE(v.checked);
    EXPECT_FALSE(v.grew);
}

}  // namespace
}  // namespace cinder
