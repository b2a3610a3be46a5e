#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace rivomar::server {

// A small deterministic generator (splitmix64) for the demo database. Unlike the standard
// distributions, its numbers are the same on every compiler and library, so one seed gives
// one database everywhere.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    // A generator for one part of the data, independent of how much the others draw.
    DemoRandom fork(std::uint64_t stream) const { return DemoRandom(state_ ^ (stream * 0xD1B54A32D192ED03ull)); }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [lo, hi].
    int integer(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    bool chance(double p) { return uniform() < p; }

    double normal()
    {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

    double exponential(double mean) { return -mean * std::log(1.0 - uniform()); }

private:
    std::uint64_t state_;
};

} // namespace rivomar::server
