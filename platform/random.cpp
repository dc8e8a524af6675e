#include "platform/random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

namespace cinder {

namespace {

std::mt19937_64 engine;

uint64_t random_bits() { return engine(); }

// A real uniform in [0, 1) from the top 53 bits of one output.
double unit() { return static_cast<double>(random_bits() >> 11) * 0x1.0p-53; }

// A whole number uniform in [0, bound), bound > 0, without modulo bias (rejection of the short last block).
uint64_t below(uint64_t bound) {
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;  // outputs in [limit, max] would favour small values
    uint64_t x;
    do x = random_bits();
    while (x >= limit);
    return x % bound;
}

}  // namespace

void random_seed(uint64_t seed) { engine.seed(seed); }

void random_seed_from_clock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    random_seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double random(double n) { return random_range(0, n); }

double random_range(double a, double b) {
    double r = a + unit() * (b - a);
    // Rounding may land on b itself; the range is open at b.
    if (a < b && r >= b) r = std::nextafter(b, a);
    if (a > b && r <= b) r = std::nextafter(b, a);
    return r;
}

int irandom(int n) {
    int64_t low = std::min<int64_t>(0, n);
    uint64_t count = static_cast<uint64_t>(std::abs(static_cast<int64_t>(n))) + 1;
    return static_cast<int>(low + static_cast<int64_t>(below(count)));
}

}  // namespace cinder
