/*
 * Moves a tween along its timeline. GoTo stores the position, Locate turns it into a cycle and a
 * time within it, and the subclass shows that place before the callbacks run. Each end passes
 * through Finish, and finished_ is checked again after steps that may run user code, since a
 * callback can end the tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenCore::TweenCore() : order_(nextOrder_++) {}

double TweenCore::TotalDuration() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    // A delay of 0.5 with 3 loops of 2 seconds gives 6.5.
    return std::max(0.0, static_cast<double>(delay)) +
           std::max(0.0, static_cast<double>(duration)) * std::max(loops, 1);
}

float TweenCore::Progress(int cycle, double cyclePosition) const {
    float p = duration > 0.f ? static_cast<float>(cyclePosition / duration) : 1.f;
    // Time is flipped before easing, so a yoyo's way back retraces the way out: a quarter into
    // cycle 1 eases 0.75.
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) p = 1.f - p;
    return EaseValue(ease, p);
}

void TweenCore::Locate(double position, int& cycle, double& cyclePosition, bool& over) const {
    const double t = std::max(0.0, position - std::max(0.f, delay));
    const int cycles = infinite() ? std::numeric_limits<int>::max() : std::max(loops, 1);
    over = false;
    if (duration <= 0.f) {
        // A zero-length tween is a single instant: it ends where its last cycle would.
        cycle = infinite() ? 0 : cycles - 1;
        cyclePosition = 0.0;
        over = true;
        return;
    }
    if (!infinite() && t + kTimeEpsilon >= static_cast<double>(duration) * cycles) {
        // The end stays in the last cycle at full length; the start of a further cycle would show
        // the start value again under Restart.
        cycle = cycles - 1;
        cyclePosition = duration;
        over = true;
        return;
    }
    const double c = std::floor(t / duration);
    // The cap leaves room for the increment below without overflow.
    cycle = static_cast<int>(std::min(c, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    cyclePosition = t - c * duration;
    // A frame landing a hair short of a cycle's end counts as that end.
    if (cyclePosition + kTimeEpsilon >= duration) {
        ++cycle;
        cyclePosition = 0.0;
    }
}

void TweenCore::EnsureStarted() {
    if (started_) return;
    // Set before the calls below so that a callback re-entering the tween can't start it twice.
    started_ = true;
    Startup();
    if (onStart) onStart();
}

void TweenCore::GoTo(double position) {
    if (finished_) return;
    if (!LinkAlive()) {
        // Its object is gone: a setter must never reach it again.
        Finish(false);
        return;
    }
    position_ = position;
    if (!started_ && position + kTimeEpsilon < std::max(0.f, delay)) return;  // still waiting
    EnsureStarted();
    if (finished_) return;  // the start callback ended it

    int cycle = 0;
    double cyclePosition = 0.0;
    bool over = false;
    Locate(position, cycle, cyclePosition, over);
    ApplyCycle(cycle, cyclePosition);
    if (finished_) return;
    if (onUpdate) onUpdate();
    // Before the end, the cycle index equals the number of cycles done, so a long frame from cycle
    // 0 into cycle 2 fires two step callbacks.
    const int stepsPassed = over ? (infinite() ? 1 : std::max(loops, 1)) : cycle;
    while (stepsDone_ < stepsPassed && !finished_) {
        ++stepsDone_;
        if (onStepComplete) onStepComplete();
    }
    if (over && !finished_) Finish(true);
}

void TweenCore::Complete() {
    if (finished_) return;
    if (!LinkAlive()) {
        Finish(false);
        return;
    }
    EnsureStarted();
    if (finished_) return;
    if (infinite()) {
        // Endless loops have no last cycle; end on the end value of a forward one.
        ApplyCycle(0, duration);
        if (!finished_) Finish(true);
        return;
    }
    // The extra second keeps rounding from leaving the position short of the end.
    GoTo(TotalDuration() + 1.0);
}

void TweenCore::Kill() {
    if (!finished_) Finish(false);
}

void TweenCore::Finish(bool completed) {
    // Set first, so Kill or Complete called from the callbacks below returns at once.
    finished_ = true;
    completed_ = completed;
    Finished(completed);
    if (completed && onComplete) onComplete();
    if (onKill) onKill();
}

void TweenCore::Render(double position) {
    if (!LinkAlive()) return;
    EnsureStarted();
    int cycle = 0;
    double cyclePosition = 0.0;
    bool over = false;
    Locate(position, cycle, cyclePosition, over);
    ApplyCycle(cycle, cyclePosition);
}

void TweenCore::Rewind() {
    // started_ stays set, so the next pass doesn't read the start value again.
    position_ = 0.0;
    stepsDone_ = 0;
    finished_ = false;
    completed_ = false;
}

}  // namespace engine
