/*
 * Holds calls posted from various threads until the frame loop drains them. Every access to the
 * list, the sequence counter and the clock goes through one mutex, and Pump takes the due calls
 * out under it, then runs them with it released. The default clock counts seconds from
 * construction, and due times are values of that clock.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace platform {

MainThreadQueue::MainThreadQueue() {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> call) {
    if (!call) return;
    // Stamped with the latest pump instead of reading the clock: posts come from
    // worker threads too, and the engine's clock belongs to the main thread.
    std::lock_guard lock(mutex_);
    // A delayed call due at 10.1 runs after a plain one stamped 10.0, even if the plain one was
    // posted later.
    items_.push_back({lastPump_, nextSequence_++, std::move(call), true});
}

void MainThreadQueue::PostDelayed(double seconds, std::function<void()> call) {
    if (!call) return;
    std::lock_guard lock(mutex_);
    // A negative delay counts as zero.
    const double due = clock_() + std::max(0.0, seconds);
    items_.push_back({due, nextSequence_++, std::move(call), false});
}

void MainThreadQueue::Pump() {
    std::vector<Item> ready;
    {
        std::lock_guard lock(mutex_);
        const double now = clock_();
        lastPump_ = now;
        // Only what was queued before this pump: a call posted while pumping waits a frame.
        auto split = std::stable_partition(items_.begin(), items_.end(),
                                           [now](const Item& item) { return !item.plain && item.due > now; });
        ready.assign(std::make_move_iterator(split), std::make_move_iterator(items_.end()));
        items_.erase(split, items_.end());
    }
    std::sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // The lock is free here, so a call may post again without deadlock. Clear no longer reaches
    // calls already moved to this list.
    for (Item& item : ready) {
        try {
            item.call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Main thread call failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Main thread call failed with an unknown error");
        }
    }
}

// Due times already queued keep their old values. The clock runs with the lock held, so it must
// not call back into the queue.
void MainThreadQueue::SetClock(Clock clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

double MainThreadQueue::Now() const {
    std::lock_guard lock(mutex_);
    return clock_();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

}  // namespace platform
