// Runs the engine's routines: one task per started routine, kept in start
// order, polled once per frame. Game code goes through Behaviour::StartRoutine;
// this is the engine's side.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineTask {
    Routine::Handle root;
    Routine::Handle leaf;  // innermost routine of the chain; the one to resume
    RoutineWaiter* waiter = nullptr;
    bool waitsForEndOfFrame = false;  // the current wait's AtEndOfFrame(), read once at suspension
    int suspendFrame = 0;
    uint64_t suspendPass = 0;
    std::shared_ptr<ObjectControl> owner;  // null for routines owned by no object
    std::string name;
    std::shared_ptr<RoutineStatus> status;
    RoutineScheduler* scheduler = nullptr;
    std::shared_ptr<void> keepAlive;  // a coroutine lambda's closure, freed after the frame
    bool stopped = false;
    bool resuming = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the handle tells whether it still runs.
    RoutineHandle Start(Routine routine, std::string name, std::shared_ptr<ObjectControl> owner,
                        std::shared_ptr<void> keepAlive = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(ObjectControl* owner);
    void StopAll();

    // Resumes every routine whose wait is over (waits that are not end-of-frame).
    void Tick();
    // Resumes routines waiting for the end of the frame.
    void TickEndOfFrame();
    // Frees the frames of ended routines; the engine calls it before freeing objects.
    void Sweep();

    size_t Count() const;
    // Real seconds until some routine may resume: 0 when one is tested every frame (or resumes at
    // the end of this frame), infinity when none is waiting on anything that ends by itself.
    double SecondsUntilNextWake() const;
    // The routine being resumed right now, or nullptr.
    RoutineTask* Current() const { return current_; }
    uint64_t Pass() const { return pass_; }

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Poll(bool endOfFrame);

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineTask* current_ = nullptr;
    uint64_t pass_ = 1;
    bool sweepNeeded_ = false;
};

}  // namespace engine
