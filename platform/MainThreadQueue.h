// Hands work from the outside services to the game's main thread. Services post
// their callbacks here; the frame loop calls Pump() once per frame, so a callback
// always runs on the main thread in a later frame than the one that caused it.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    using Clock = std::function<double()>;  // seconds, real time

    MainThreadQueue();

    // The queue the running app pumps; services use it unless given another one.
    static MainThreadQueue& Main();

    // Safe from any thread. The call runs at the next Pump, never inside the current one.
    void Post(std::function<void()> call);
    // Runs at the first Pump at least `seconds` of real time from now; calls due
    // in the same Pump run in due order, then in the order they were posted.
    // A positive delay reads the clock, so call it on the main thread.
    void PostDelayed(double seconds, std::function<void()> call);

    // Runs every call that was posted before this Pump began and is due. A call
    // that throws is logged and the rest still run.
    void Pump();

    // Tests drive the clock by hand.
    void SetClock(Clock clock);
    double Now() const;

    size_t Pending() const;
    void Clear();

private:
    struct Item {
        double due;
        uint64_t sequence;
        std::function<void()> call;
        bool plain = false;  // posted without a delay: due at the next pump whatever the clock says
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    uint64_t nextSequence_ = 0;
    double lastPump_ = 0.0;  // the clock at the latest Pump; the due time of plain posts
    Clock clock_;
};

}  // namespace platform
