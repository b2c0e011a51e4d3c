/*
 * Keeps waiting calls in entries_ in the order they were made, and runs the due ones from Tick.
 * Tick first moves the due entries to running_ and only then calls them, so a call may schedule or
 * cancel others without disturbing the walk. Each entry shares a status with its handle, and
 * cancelling clears its pending flag. Entries are discarded through Release, which keeps the
 * owner's delayedCallCount in step.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Slack in seconds for rounding in the clock: a call due at 2.0 already runs when the clock reads
// 1.999995.
constexpr double kDueEpsilon = 1e-5;

double Now(bool realtime) {
    return realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}
}  // namespace

DelayedCallHandle DelayedCalls::Schedule(std::function<void()> call, float delay, bool realtime,
                                         std::shared_ptr<ObjectControl> owner, std::string label) {
    auto status = std::make_shared<DelayedCallStatus>();
    if (!call) {
        status->pending = false;
        return DelayedCallHandle(status);
    }
    Entry e;
    e.call = std::move(call);
    e.realtime = realtime;
    // A negative, infinite or NaN delay counts as 0: the call is due now, yet Tick holds it until
    // a later frame.
    e.due = Now(realtime) + (std::isfinite(delay) && delay > 0.f ? delay : 0.0);
    e.madeInFrame = Time::frameCount();
    e.owner = std::move(owner);
    e.status = status;
    e.label = std::move(label);
    if (e.owner) ++e.owner->delayedCallCount;
    entries_.push_back(std::move(e));
    return DelayedCallHandle(status);
}

// Every entry passes through here exactly once, when it is discarded.
void DelayedCalls::Release(Entry& e) {
    e.status->pending = false;
    if (e.owner) --e.owner->delayedCallCount;
    e.owner.reset();
    e.call = nullptr;
}

void DelayedCalls::CancelOwnedBy(ObjectControl* owner) {
    // Calls in running_ that have not been reached still count, so a count of zero means that
    // neither list holds any.
    if (!owner || owner->delayedCallCount <= 0) return;
    size_t keep = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner.get() == owner) {
            Release(entries_[i]);
        } else {
            if (keep != i) entries_[keep] = std::move(entries_[i]);
            ++keep;
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(keep), entries_.end());
    // Calls already taken out for this frame's run are skipped when reached.
    for (auto& e : running_)
        if (e.owner.get() == owner) e.status->pending = false;
}

void DelayedCalls::CancelAll() {
    for (auto& e : entries_) Release(e);
    entries_.clear();
    // Only marked, because Tick may be walking this list; it releases each entry when it reaches
    // it.
    for (auto& e : running_) e.status->pending = false;
}

void DelayedCalls::Tick() {
    const int frame = Time::frameCount();
    // Take out the due calls first: calls made while they run wait for a later frame.
    std::vector<Entry> due;
    // Borrows the storage of running_, so a frame with due calls needs no new allocation once that
    // has grown.
    due.swap(running_);
    due.clear();
    size_t keep = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // This is where a call cancelled through its handle leaves the list.
        if (!e.status->pending || (e.owner && !e.owner->alive)) {
            Release(e);
            continue;
        }
        if (e.madeInFrame < frame && Now(e.realtime) + kDueEpsilon >= e.due) {
            due.push_back(std::move(e));
            continue;
        }
        if (keep != i) entries_[keep] = std::move(entries_[i]);
        ++keep;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(keep), entries_.end());
    if (due.empty()) {
        running_.swap(due);
        return;
    }
    running_.swap(due);
    for (size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        bool run = e.status->pending && (!e.owner || e.owner->alive);
        auto call = std::move(e.call);
        // Released before the call, so that inside it the handle is no longer pending and the
        // owner's count leaves it out.
        Release(e);
        if (!run) continue;
        ScreenDirty::Mark();  // whatever it does may show
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("Delayed call " + (e.label.empty() ? std::string("(unnamed)") : e.label) +
                       " failed: " + ex.what());
        } catch (...) {
            Log::Error("Delayed call " + (e.label.empty() ? std::string("(unnamed)") : e.label) +
                       " failed: unknown exception");
        }
    }
    running_.clear();
}

double DelayedCalls::SecondsUntilNextDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) {
        if (!e.status->pending) continue;
        soonest = std::min(soonest, Time::RealSecondsUntil(e.realtime, e.due));
    }
    return soonest;
}

size_t DelayedCalls::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.status->pending) ++n;
    return n;
}

}  // namespace engine
