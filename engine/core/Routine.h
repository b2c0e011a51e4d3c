// Timed routines as C++20 coroutines. A function returning Routine may
// co_await the waits below; a behaviour starts it with StartRoutine and the
// engine resumes it once per frame (after Update) until it returns.
//
//   Routine Blink(Ref<GameObject> target) {
//       co_await WaitForSeconds(0.2f);          // game time, follows timeScale
//       co_await WaitUntil([&] { return ready; });  // tested once per frame
//       co_await FadeOut(target);               // a child routine, run to completion
//   }
//
// A routine belongs to its owner: it stops when the owner is destroyed or its
// object deactivated. An exception escaping it is logged
// ("Routine <name> failed: <what>") and ends that routine only. A started
// routine runs at once up to its first wait; every wait resumes in a later
// frame, routines in the order they were started.
//
// Mind temporaries: g++ 12 destroys a temporary built inside a co_await
// expression twice (a compiler fault), so a wait holding a Ref or a callback
// would release it twice. Build the awaited object as a named local and
// co_await the name: `auto wait = WaitUntil(...); co_await wait;`.
//
// Mind lambdas: a coroutine lambda reads its captures through the closure
// object, so `StartRoutine([&]() -> Routine { ... }())` (note the call) dangles
// once the temporary closure is gone. Hand StartRoutine the lambda itself
// (`StartRoutine([&]() -> Routine { ... })`), which keeps it alive, or pass
// what the routine needs as parameters (copied into the frame).
#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

struct RoutineTask;
class RoutineScheduler;

// Shared between a scheduled routine and its handles.
struct RoutineStatus {
    bool running = true;
    RoutineTask* task = nullptr;  // cleared when the routine ends
    RoutineScheduler* scheduler = nullptr;
};

// Names a started routine: ask whether it still runs, or stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool IsRunning() const { return status_ && status_->running; }
    // Stops the routine if it still runs; nothing happens otherwise.
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.status_ == b.status_; }
    const std::shared_ptr<RoutineStatus>& status() const { return status_; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
        std::exception_ptr exception;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }

    // co_await on a Routine runs it as a child of the awaiting routine, to
    // completion; an exception escaping the child is rethrown in the parent.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    // Engine plumbing: hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Base of everything a routine can wait on. Derive, implement Ready() (polled
// once per frame, never in the frame the wait began) and co_await an instance.
// Other libraries (tweens) build their own awaitables on it.
class RoutineWaiter {
public:
    virtual ~RoutineWaiter() = default;
    virtual bool Ready() = 0;
    // Waits resumed after LateUpdate and the tween tick rather than after Update.
    virtual bool AtEndOfFrame() const { return false; }

    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

    // Called when the waiting routine is stopped; a wait that started routines of its own stops them.
    virtual void OnStopped() {}

    // When the wait can end by itself, for a host that sleeps between frames: a wait on a clock
    // names its end (in game time or in real time); any other wait is tested every frame.
    struct Wake {
        bool everyFrame = true;
        bool realtime = false;
        double at = 0.0;  // Time::timeAsDouble() or Time::unscaledTimeAsDouble(), as `realtime` says
    };
    virtual Wake NextWake() const { return {}; }

    // Engine plumbing: Ready() threw; the routine sees the exception when it resumes.
    void Fail(std::exception_ptr error) { error_ = std::move(error); }

private:
    std::exception_ptr error_;
};

// Tolerance for comparing accumulated frame times with a wait's end.
inline constexpr double kWaitTimeEpsilon = 1e-5;

// Waits `seconds` of game time (scaled; never ends while timeScale is 0).
class WaitForSeconds : public RoutineWaiter {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle h) {
        until_ = Time::timeAsDouble() + seconds_;
        RoutineWaiter::await_suspend(h);
    }
    bool Ready() override { return Time::timeAsDouble() + kWaitTimeEpsilon >= until_; }
    Wake NextWake() const override { return {false, false, until_}; }

private:
    double seconds_;
    double until_ = 0.0;
};

// Waits `seconds` of real time: ignores timeScale, goes on while the game is paused.
class WaitForSecondsRealtime : public RoutineWaiter {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle h) {
        until_ = Time::unscaledTimeAsDouble() + seconds_;
        RoutineWaiter::await_suspend(h);
    }
    bool Ready() override { return Time::unscaledTimeAsDouble() + kWaitTimeEpsilon >= until_; }
    Wake NextWake() const override { return {false, true, until_}; }

private:
    double seconds_;
    double until_ = 0.0;
};

// Waits until the predicate is true: tested when awaited (no wait at all if
// already true), then once per frame after Update.
template <class Pred>
class WaitUntil : public RoutineWaiter {
public:
    explicit WaitUntil(Pred pred) : pred_(std::move(pred)) {}
    bool await_ready() { return static_cast<bool>(pred_()); }
    bool Ready() override { return static_cast<bool>(pred_()); }

private:
    Pred pred_;
};

// Waits while the predicate is true; tested like WaitUntil.
template <class Pred>
class WaitWhile : public RoutineWaiter {
public:
    explicit WaitWhile(Pred pred) : pred_(std::move(pred)) {}
    bool await_ready() { return !static_cast<bool>(pred_()); }
    bool Ready() override { return !static_cast<bool>(pred_()); }

private:
    Pred pred_;
};

// Resumes in the next frame, after Update (a routine's "yield one frame").
class NextFrame : public RoutineWaiter {
public:
    bool Ready() override { return true; }
};

// Resumes at the end of this frame: after LateUpdate and the tween tick,
// before rendering. Awaited during the end-of-frame pass, the next frame's.
class WaitForEndOfFrame : public RoutineWaiter {
public:
    bool Ready() override { return true; }
    bool AtEndOfFrame() const override { return true; }
};

// Waits until a routine started elsewhere has ended (finished, failed or stopped).
class WaitForRoutine : public RoutineWaiter {
public:
    explicit WaitForRoutine(RoutineHandle handle) : handle_(std::move(handle)) {}
    bool await_ready() { return !handle_.IsRunning(); }
    bool Ready() override { return !handle_.IsRunning(); }

private:
    RoutineHandle handle_;
};

// Runs several routines side by side, as routines of the awaiting routine's
// owner, and resumes once all of them have ended. If the awaiting routine is
// stopped first, the ones still running are stopped with it.
class WhenAll : public RoutineWaiter {
public:
    explicit WhenAll(std::vector<Routine> routines) : routines_(std::move(routines)) {}
    ~WhenAll() override;
    WhenAll(WhenAll&&) = default;

    bool await_ready() { return routines_.empty(); }
    bool await_suspend(Routine::Handle h);
    bool Ready() override;
    void OnStopped() override;

private:
    std::vector<Routine> routines_;
    std::vector<RoutineHandle> children_;
};

}  // namespace engine
