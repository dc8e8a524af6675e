// The game's one random generator: seeded from the clock in play, with a fixed seed in tests.
// The draws are computed here from the raw 64-bit engine output, so a seed gives the same
// sequence with every standard library.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace cinder {

void random_seed(uint64_t seed);
void random_seed_from_clock();

// A real uniform in [0, n) (n times a draw from [0, 1); 0 when n is 0).
double random(double n);
// A real uniform in [a, b).
double random_range(double a, double b);
// A whole number from 0 to n, both included, each equally likely (n may be negative: n to 0).
int irandom(int n);

// One of the given values, each equally likely; a default value for an empty list.
template <class T>
T choose(std::initializer_list<T> items) {
    if (items.size() == 0) return T{};
    return *(items.begin() + irandom(static_cast<int>(items.size()) - 1));
}

}  // namespace cinder
