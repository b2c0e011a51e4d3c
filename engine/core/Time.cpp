/*
 * Advances real time and scaled game time together, once per BeginFrame.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.f) {
        Log::Error("Time scale " + std::to_string(scale) + " refused: it must be a finite value >= 0");
        // A refused value pauses game time rather than keeping the previous scale.
        scale = 0.f;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(float unscaledDelta) {
    // A negative, NaN or infinite delta counts as 0, yet the frame number still rises.
    double dt = std::isfinite(unscaledDelta) && unscaledDelta > 0.f ? unscaledDelta : 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = 0.0;
    unscaledDeltaTime_ = 0.0;
    timeScale_ = 1.f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    frameCount_ = 0;
}

}  // namespace engine
