// The state of a sequence: tweens and callbacks laid out on one timeline and
// played as a single tween (delay, loops, callbacks, kill). Sequences run in
// linear time; each tween in them keeps its own ease.
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // Places a tween at `time` seconds; it becomes part of this sequence.
    // Refused (false, logged) for a tween that already runs or belongs elsewhere.
    bool Insert(double time, const TweenCorePtr& tween);
    void InsertCallback(double time, std::function<void()> callback);
    // Where the next Append goes: the end of everything placed so far.
    double End() const { return end_; }
    // Where the last placed tween starts (a Join starts there too).
    double LastStart() const { return lastStart_; }
    // Lengthens the timeline to at least `time` (an interval).
    void Extend(double time);

    size_t ItemCount() const { return items_.size(); }

protected:
    void ApplyCycle(int cycle, double cyclePosition) override;
    void Finished(bool completed) override;

private:
    // A tween or a callback, kept in the order they were placed: within one
    // frame they run in that order.
    struct Item {
        double start = 0.0;
        TweenCorePtr tween;
        std::function<void()> call;
        bool fired = false;
    };

    bool CanChange(const char* what) const;
    void PlayForward(double position);
    void PlayBackward(double position);
    void ResetCycle();

    std::vector<Item> items_;
    double end_ = 0.0;
    double lastStart_ = 0.0;
    int cycle_ = 0;
    bool cycleForward_ = true;
};

}  // namespace engine
