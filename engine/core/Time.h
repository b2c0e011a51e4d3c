// The frame clock. Engine::Step advances it; tests drive it by hand through
// the harness, so no wall clock is ever read here.
#pragma once
#include <limits>

namespace engine {

class Time {
public:
    // Game time of the current frame: unscaled time multiplied by timeScale.
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float timeScale() { return timeScale_; }
    // 0 pauses game time (plain waits, scaled tweens); real-time waits go on.
    // Negative or non-finite values are refused (logged) and read as 0.
    static void SetTimeScale(float scale);
    static float time() { return static_cast<float>(time_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    // 0 before the first frame, then 1, 2, ...
    static int frameCount() { return frameCount_; }

    // Real seconds from this frame until the clock reaches `at` (game time, or real time with
    // `realtime`): 0 when it already has, infinity while game time stands still.
    static double RealSecondsUntil(bool realtime, double at) {
        if (realtime) return at > unscaledTime_ ? at - unscaledTime_ : 0.0;
        if (!(timeScale_ > 0.f)) return std::numeric_limits<double>::infinity();
        return at > time_ ? (at - time_) / timeScale_ : 0.0;
    }

    // Engine plumbing: starts a new frame of `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta);
    // Engine plumbing: back to the start (a new engine).
    static void Reset();

private:
    static inline double deltaTime_ = 0.0;
    static inline double unscaledDeltaTime_ = 0.0;
    static inline float timeScale_ = 1.f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline int frameCount_ = 0;
};

}  // namespace engine
