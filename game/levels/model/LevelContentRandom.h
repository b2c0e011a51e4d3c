// A random source whose output is fixed by its seed on every compiler and standard library
// (std::uniform_int_distribution is not), for content that is generated and then committed.
#pragma once
#include <cstdint>

#include "engine/base/Random.h"

class LevelContentRandom : public engine::RandomSource {
public:
    explicit LevelContentRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

    int RangeInt(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return minInclusive + Below(maxExclusive - minInclusive);
    }
    float RangeFloat(float min, float max) override {
        if (max <= min) return min;
        return min + (max - min) * static_cast<float>(static_cast<double>(Next() >> 40) /
                                                      static_cast<double>((1u << 24) - 1));
    }

private:
    uint64_t state_;
};
