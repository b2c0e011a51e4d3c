/*
 * Holds the items of a sequence and drives them from the sequence's own position. Items are added
 * before it starts, each pushing the end of the timeline out as needed. ApplyCycle then turns a
 * loop number and a position into a forward or backward pass over the items, closing the previous
 * cycle first. When the sequence ends, the tweens still open inside it are killed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

bool SequenceCore::CanChange(const char* what) const {
    if (!started() && !finished()) return true;
    Log::Warning(std::string("Tween: a running sequence takes no new ") + what);
    return false;
}

bool SequenceCore::Insert(double time, const TweenCorePtr& tween) {
    if (!tween || tween.get() == this || !CanChange("tweens")) return false;
    if (tween->parent() || tween->started() || tween->finished()) {
        Log::Warning(
            "Tween: a tween that already runs, or belongs to a sequence, cannot be added to a sequence");
        return false;
    }
    if (tween->infinite()) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        // Must precede the TotalDuration() call below, which sets the timeline's end.
        tween->loops = 1;
    }
    time = std::max(0.0, time);
    tween->SetParent(this);
    items_.push_back(Item{time, tween, nullptr});
    lastStart_ = time;
    Extend(time + tween->TotalDuration());
    return true;
}

// Leaves lastStart_ alone, so a Join after a callback still lines up with the last tween.
void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    if (!CanChange("callbacks")) return;
    time = std::max(0.0, time);
    items_.push_back(Item{time, nullptr, std::move(callback)});
    Extend(time);
}

// The end never moves back: with end_ at 1.0, a 0.5 s tween placed at 0.2 changes nothing.
void SequenceCore::Extend(double time) {
    end_ = std::max(end_, time);
    duration = static_cast<float>(end_);
}

void SequenceCore::ResetCycle() {
    // Back to the start of the timeline; the later tweens go first so the
    // earliest one's start value is what remains on a shared target.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (!it->tween) continue;
        if (it->tween->started() && it->tween->LinkAlive()) it->tween->Render(0.0);
        it->tween->Rewind();
    }
}

void SequenceCore::ApplyCycle(int cycle, double cyclePosition) {
    // Odd Yoyo cycles run backward: with end_ = 2, position 0.5 of cycle 1 plays the timeline at
    // 1.5.
    const bool forward = !(loopType == LoopType::Yoyo && (cycle % 2) == 1);
    if (cycle != cycle_) {
        // Finish the cycle we were in before starting the new one.
        if (cycleForward_) {
            PlayForward(end_);
        } else {
            PlayBackward(0.0);
        }
        if (finished()) return;
        // A backward cycle needs no reset, as it starts from the end state just played.
        if (forward) ResetCycle();
        cycle_ = cycle;
        cycleForward_ = forward;
    }
    if (forward) {
        PlayForward(cyclePosition);
    } else {
        PlayBackward(end_ - cyclePosition);
    }
}

void SequenceCore::PlayForward(double position) {
    // Items run in the order they were added, not by start time.
    for (Item& item : items_) {
        if (item.start > position + kTimeEpsilon) continue;
        if (!item.tween) {
            if (item.fired) continue;
            // Set before the call, so a callback that leads back here is not run twice.
            item.fired = true;
            if (item.call) item.call();
        } else {
            TweenCore& t = *item.tween;
            if (t.finished() || !t.LinkAlive()) continue;
            // A 1 s tween starting at 0.5 gets 1.0 when position is 2, so a long step still brings
            // it to its end.
            t.GoTo(std::clamp(position - item.start, 0.0, t.TotalDuration()));
        }
        if (finished()) return;  // a callback ended the sequence
    }
}

// Goes in reverse so that on a shared target the earliest tween writes last. Callbacks are not
// run, and finished tweens are rendered again, unlike in PlayForward.
void SequenceCore::PlayBackward(double position) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween) continue;
        TweenCore& t = *it->tween;
        if (!t.started() || !t.LinkAlive()) continue;
        t.Render(std::clamp(position - it->start, 0.0, t.TotalDuration()));
    }
}

void SequenceCore::Finished(bool completed) {
    // Nothing drives the tweens inside once the sequence is over; end them so
    // that whoever awaits one of them is released.
    (void)completed;
    // Done alike for a completed and a killed sequence.
    for (Item& item : items_) {
        if (item.tween && !item.tween->finished()) item.tween->Kill();
    }
}

}  // namespace engine
