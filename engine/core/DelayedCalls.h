// Calls made after a delay, in game time or real time, optionally owned by an
// object (cancelled when it is destroyed). Calls due in the same frame run in
// the order they were made; a call never runs in the frame it was made.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct DelayedCallStatus {
    bool pending = true;
};

class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::shared_ptr<DelayedCallStatus> status) : status_(std::move(status)) {}
    // True until the call has run or been cancelled.
    bool IsPending() const { return status_ && status_->pending; }
    void Cancel() const {
        if (status_) status_->pending = false;
    }

private:
    std::shared_ptr<DelayedCallStatus> status_;
};

class DelayedCalls {
public:
    DelayedCallHandle Schedule(std::function<void()> call, float delay, bool realtime,
                               std::shared_ptr<ObjectControl> owner, std::string label = {});
    void CancelOwnedBy(ObjectControl* owner);
    void CancelAll();
    // Runs the calls that are due, in the order they were made.
    void Tick();
    size_t Count() const;
    // Real seconds until the next call is due (0 when one is due now), infinity when none waits.
    double SecondsUntilNextDue() const;

private:
    struct Entry {
        std::function<void()> call;
        double due = 0.0;
        bool realtime = false;
        int madeInFrame = 0;
        std::shared_ptr<ObjectControl> owner;
        std::shared_ptr<DelayedCallStatus> status;
        std::string label;
    };
    void Release(Entry& e);
    std::vector<Entry> entries_;
    std::vector<Entry> running_;
};

}  // namespace engine
