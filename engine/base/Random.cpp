/*
 * Serves random numbers from one shared seeded generator unless SetSource has put another source
 * in its place. ScriptedRandom plays back its queued values first and then draws from its
 * fallback.
 */
#include "engine/base/Random.h"

#include <algorithm>

namespace engine {
namespace {
SeededRandom& Seeded() {
    static SeededRandom seeded;
    return seeded;
}
// Not owned: a source set here must outlive its use, and null returns to the seeded generator.
RandomSource* g_override = nullptr;
}  // namespace

int SeededRandom::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float SeededRandom::RangeFloat(float min, float max) {
    if (max <= min) return min;
    // Closed interval: draw on a fine integer grid so both ends can come out.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 1 << 24 exactly, so the largest draw gives a factor of
    // exactly 1.
    std::uniform_int_distribution<uint32_t> dist(0, kSteps);
    return min + (max - min) * (static_cast<float>(dist(engine_)) / static_cast<float>(kSteps));
}

int ScriptedRandom::RangeInt(int minInclusive, int maxExclusive) {
    // A queued value is returned as it is, without a check against the range.
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        return v;
    }
    return fallback_.RangeInt(minInclusive, maxExclusive);
}

float ScriptedRandom::RangeFloat(float min, float max) {
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return v;
    }
    return fallback_.RangeFloat(min, max);
}

void Random::Seed(uint64_t seed) { Seeded().Seed(seed); }
RandomSource& Random::Source() { return g_override ? *g_override : Seeded(); }
void Random::SetSource(RandomSource* source) { g_override = source; }

}  // namespace engine
