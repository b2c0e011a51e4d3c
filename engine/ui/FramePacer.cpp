/*
 * Decides how long the frame loop sleeps and how much game time the next frame gets. FrameDone
 * sets the quiet flag on which the other methods depend, so it has to run after each frame and
 * before them.
 */
#include "engine/ui/FramePacer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ScreenDirty.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void FramePacer::FrameDone(const Engine& engine, bool drew, bool pointerHeld) {
    quiet_ = !drew && !pointerHeld && !ScreenDirty::IsMarked() &&
             TweenManager::Instance().ActiveCount() == 0 && engine.SecondsUntilNextWork() > 0.0;
}

double FramePacer::WaitSeconds(const Engine& engine, double sinceFrameStart) const {
    if (!quiet_) return std::max(0.0, frameInterval_ - sinceFrameStart);
    return std::clamp(engine.SecondsUntilNextWork(), 0.0, quietPoll_);
}

float FramePacer::CatchUpFor(double elapsed, bool wokenByEvent) const {
    if (!quiet_ || !wokenByEvent || elapsed <= frameInterval_) return 0.f;
    // Together with StepFor this covers the whole sleep: with the default intervals, an event
    // after 0.2 s gives about 0.183 here and 0.017 there.
    return static_cast<float>(std::min(elapsed - frameInterval_, quietPoll_ + 0.1));
}

float FramePacer::StepFor(double elapsed, bool wokenByEvent) const {
    elapsed = std::max(0.0, elapsed);
    if (quiet_ && !wokenByEvent) return static_cast<float>(std::min(elapsed, quietPoll_ + 0.1));
    if (quiet_) return static_cast<float>(std::min(elapsed, frameInterval_));
    return static_cast<float>(std::min(elapsed, 0.1));
}

}  // namespace engine
