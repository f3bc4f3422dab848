#pragma once
// The game's source of uniform random numbers; seeded in tests and scripts
// so every run replays the same.
#include <cstdint>
#include <random>

namespace tw {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x7a3e1d5u) : gen_(seed) {}

    // Uniform in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    // Uniform in [min, max] for floats.
    float Range(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    // Uniform in [min, maxExclusive) for ints; min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace tw
