// The game's one seedable random source. Integer draws exclude the upper
// bound; float draws include both bounds. Tests may swap in a scripted source.
#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
    // Uniform in [min, max].
    virtual float RangeFloat(float min, float max) = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 0x7e55e7a) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float min, float max) override;

private:
    std::mt19937_64 engine_;
};

// Answers queued values first, then falls back to a seeded source.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(uint64_t seed = 1) : fallback_(seed) {}
    void PushInt(int value) { ints_.push_back(value); }
    void PushFloat(float value) { floats_.push_back(value); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float min, float max) override;
    size_t PendingInts() const { return ints_.size(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_;
};

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive) { return Source().RangeInt(minInclusive, maxExclusive); }
    static float Range(float min, float max) { return Source().RangeFloat(min, max); }
    static float Value() { return Source().RangeFloat(0.f, 1.f); }
    static RandomSource& Source();
    // Replaces the shared source (nullptr restores the seeded one).
    static void SetSource(RandomSource* source);
};

// Installs a source for the lifetime of the scope; for tests.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) { Random::SetSource(&source); }
    ~ScopedRandomSource() { Random::SetSource(nullptr); }
};

}  // namespace engine
