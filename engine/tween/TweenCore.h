// The state shared by a running tween or sequence and its handles; the tween
// library's own plumbing. Game code uses the Tween and Sequence handles.
//
// Time model: a tween's position runs from 0 through its delay, then through
// `loops` cycles of `duration` seconds. GoTo moves it forward to a position,
// applies the value there and fires the callbacks passed on the way.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle runs start -> end
    Yoyo,     // cycles alternate start -> end, end -> start
};

class SequenceCore;

class TweenCore {
public:
    // The ease a tween gets when none is set.
    static inline Ease defaultEase = Ease::OutQuad;
    // Slack when comparing summed frame times with a tween's end, so 60 frames
    // of 1/60 s finish a one-second tween in the 60th frame.
    static constexpr double kTimeEpsilon = 1e-5;

    TweenCore();
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings (before the tween starts) ---
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = defaultEase;
    bool realtime = false;  // ignores the time scale
    bool paused = false;
    // Identity used by Kill(target); usually the object the tween changes.
    const void* target = nullptr;
    // When set, the tween is killed once this object is destroyed.
    std::shared_ptr<ObjectControl> link;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;  // end of each cycle
    std::function<void()> onComplete;
    std::function<void()> onKill;  // any end: completed, killed, or its target gone

    // --- state ---
    uint64_t order() const { return order_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }    // completed or killed
    bool completed() const { return completed_; }  // reached its end (or was completed)
    double position() const { return position_; }
    bool infinite() const { return loops < 0; }
    // Delay plus every cycle; infinity for endless loops.
    double TotalDuration() const;
    bool LinkAlive() const { return !link || link->alive; }
    SequenceCore* parent() const { return parent_; }

    // Moves forward by dt seconds (the manager's tick).
    void Advance(double dt) { GoTo(position_ + dt); }
    // Moves to `position`, firing start, update, step and completion callbacks passed on the way.
    void GoTo(double position);
    // Jumps to the end: applies the final value and fires the completion
    // callback. Endless loops end on the end value of a forward cycle.
    void Complete();
    // Ends without applying anything more; fires only onKill.
    void Kill();

    // Makes the end an offset from the start value; only value tweens of numbers, vectors and colours honour
    // it.
    virtual void SetRelative(bool relative) { (void)relative; }

    // Sequence plumbing: shows the state at `position` without firing
    // callbacks or changing where the tween is; captures the start first if needed.
    void Render(double position);
    // Sequence plumbing: back to not finished at position 0, start values kept.
    void Rewind();

    // Engine plumbing for sequences.
    void SetParent(SequenceCore* parent) { parent_ = parent; }

protected:
    // Reads the start value (once, when the delay has passed).
    virtual void Startup() {}
    // Shows the tween at `cyclePosition` seconds into cycle `cycle`.
    virtual void ApplyCycle(int cycle, double cyclePosition) = 0;
    // Called once when the tween ends, before its completion and kill callbacks.
    virtual void Finished(bool completed) { (void)completed; }
    // Eased 0..1 progress at that place, with yoyo cycles running backwards.
    float Progress(int cycle, double cyclePosition) const;

private:
    void EnsureStarted();
    // Where a position falls: the cycle, the time into it, and whether the tween is over.
    void Locate(double position, int& cycle, double& cyclePosition, bool& over) const;
    void Finish(bool completed);

    static inline uint64_t nextOrder_ = 1;
    uint64_t order_;
    double position_ = 0.0;
    int stepsDone_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool completed_ = false;
    SequenceCore* parent_ = nullptr;
};

using TweenCorePtr = std::shared_ptr<TweenCore>;

}  // namespace engine
