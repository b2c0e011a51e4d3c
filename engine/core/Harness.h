// A headless engine for tests and tools: fixed screen size, a clock driven by
// hand, a fresh in-memory PlayerPrefs store, no rendering or audio.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class MemoryKeyValueStore;

// (Not in a nested "testing" namespace: that would clash with GoogleTest's
// under "using namespace engine".)

class Harness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit Harness(int screenWidth = 1080, int screenHeight = 1920);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    MemoryKeyValueStore& store() { return *store_; }

    void Step(float dt = kFrame);
    // Steps frames of `dt` until `seconds` have passed.
    void RunFor(float seconds, float dt = kFrame);
    // Steps until the predicate holds (tested before each frame and after the
    // last); false when `limitSeconds` passed first.
    bool RunUntil(const std::function<bool()>& predicate, float limitSeconds, float dt = kFrame);
    // Requests the scene and runs the frame that loads it; false for an unknown name.
    bool LoadScene(const std::string& name);

private:
    std::unique_ptr<MemoryKeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
};

using HeadlessEngine = Harness;

}  // namespace engine
