/*
 * Drives coroutine routines. Start runs a routine up to its first wait, the wait records itself on
 * the routine's task, and Poll later tests that wait and resumes the task's leaf. A child routine
 * shares its parent's task, so one task stands for a whole chain of awaits. Ending takes two
 * steps: EndTask marks the task stopped, and Sweep destroys the frame later, so a routine can be
 * stopped while the list is being walked. Sweep must not run inside Poll, because it moves and
 * removes entries of tasks_.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {

// ---- Routine plumbing -------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Hand control straight back to the awaiting routine.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // A root routine has no awaiter, so control returns to the resume() call in
    // RoutineScheduler::Resume, which then finds root.done().
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child takes over the parent's task, so that a wait inside it is recorded where Poll
    // looks.
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // The parent may catch this; if it doesn't, the exception climbs to the root's promise, where
    // Finish logs it.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void RoutineWaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) {
        // Only a routine run by the scheduler can ever be resumed after a wait.
        throw std::logic_error("a routine waited without being started by StartRoutine");
    }
    task->waiter = this;
    task->waitsForEndOfFrame = AtEndOfFrame();
    task->leaf = h;
    // Poll compares these two stamps with the current frame and pass to keep the wait from ending
    // too early.
    task->suspendFrame = Time::frameCount();
    task->suspendPass = task->scheduler->Pass();
}

void RoutineHandle::Stop() const {
    if (status_ && status_->running && status_->scheduler) status_->scheduler->Stop(*this);
}

WhenAll::~WhenAll() {
    OnStopped();
}

void WhenAll::OnStopped() {
    for (auto& child : children_) child.Stop();
}

bool WhenAll::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) throw std::logic_error("WhenAll awaited without being started by StartRoutine");
    children_.reserve(routines_.size());
    for (auto& routine : routines_) {
        // Each child runs at once to its first wait, and shares the owner, so it also ends when
        // the owner does.
        children_.push_back(task->scheduler->Start(std::move(routine), task->name, task->owner));
    }
    routines_.clear();
    // When no child had to wait, returning false lets the awaiting routine go on without
    // suspending.
    if (Ready()) return false;
    RoutineWaiter::await_suspend(h);
    return true;
}

bool WhenAll::Ready() {
    for (auto& child : children_)
        if (child.IsRunning()) return false;
    return true;
}

// ---- Scheduler --------------------------------------------------------------

namespace {
void EndTask(RoutineTask& task) {
    // Makes ending idempotent, so routineCount drops once per task however many paths lead here.
    if (task.stopped) return;
    task.stopped = true;
    task.status->running = false;
    task.status->task = nullptr;
    if (task.owner) --task.owner->routineCount;
    if (RoutineWaiter* waiter = task.waiter) {
        task.waiter = nullptr;
        waiter->OnStopped();
    }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    Sweep();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::string name, std::shared_ptr<ObjectControl> owner,
                                      std::shared_ptr<void> keepAlive) {
    auto status = std::make_shared<RoutineStatus>();
    status->scheduler = this;
    Routine::Handle h = routine.Release();
    if (!h) {
        status->running = false;
        return RoutineHandle(status);
    }
    auto task = std::make_unique<RoutineTask>();
    task->root = h;
    task->leaf = h;
    task->owner = std::move(owner);
    task->name = name.empty() ? "(unnamed)" : std::move(name);
    task->status = status;
    task->scheduler = this;
    task->keepAlive = std::move(keepAlive);
    status->task = task.get();
    // Must be set before Resume below: the first wait finds its task through the promise.
    h.promise().task = task.get();
    if (task->owner) ++task->owner->routineCount;
    // Refers to the heap object, so it stays valid when the routine starts others and tasks_
    // reallocates.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return RoutineHandle(status);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& status = handle.status();
    // The task pointer is null once the routine has ended, so stopping twice does nothing.
    if (!status || !status->task) return;
    EndTask(*status->task);
    sweepNeeded_ = true;
}

void RoutineScheduler::StopOwnedBy(ObjectControl* owner) {
    if (!owner || owner->routineCount <= 0) return;
    for (auto& task : tasks_) {
        if (!task->stopped && task->owner.get() == owner) {
            EndTask(*task);
            sweepNeeded_ = true;
        }
    }
}

void RoutineScheduler::StopAll() {
    for (auto& task : tasks_) EndTask(*task);
    sweepNeeded_ = true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.stopped || task.resuming || task.root.done()) return;
    // The waiter usually lives in the coroutine frame and may be destroyed as soon as the routine
    // goes on, so the pointer is dropped first.
    task.waiter = nullptr;
    // Resumes nest when a running routine starts another; the outer one becomes current again
    // afterwards.
    RoutineTask* previous = current_;
    current_ = &task;
    task.resuming = true;
    task.leaf.resume();
    task.resuming = false;
    current_ = previous;
    if (task.root.done()) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (auto error = task.root.promise().exception) {
        task.root.promise().exception = nullptr;
        // An error thrown after the routine was stopped is dropped without a log.
        if (!task.stopped) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Routine " + task.name + " failed: " + what);
        }
    }
    EndTask(task);
    sweepNeeded_ = true;
}

void RoutineScheduler::Poll(bool endOfFrame) {
    // Both kinds of pass share this counter. A wait for the end of the frame begun in update pass
    // 4 can end in pass 5 of the same frame, but one begun during pass 5 has to wait for a later
    // end-of-frame pass.
    const uint64_t pass = ++pass_;
    const int frame = Time::frameCount();
    // Fixed before the loop: routines started during this pass are appended past n and not polled
    // in it.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->stopped || task->resuming) continue;
        if (task->owner && !task->owner->alive) {
            EndTask(*task);
            sweepNeeded_ = true;
            continue;
        }
        RoutineWaiter* waiter = task->waiter;
        if (!waiter || task->waitsForEndOfFrame != endOfFrame) continue;
        // A wait never ends in the pass (or, for frame waits, the frame) in which it began.
        if (endOfFrame ? task->suspendPass >= pass : task->suspendFrame >= frame) continue;
        bool ready = false;
        try {
            ready = waiter->Ready();
        } catch (...) {
            // The exception is stored and the routine resumed, so that await_resume rethrows it
            // inside the routine, which can catch it.
            waiter->Fail(std::current_exception());
            ready = true;
        }
        if (ready) Resume(*task);
    }
}

void RoutineScheduler::Tick() {
    Poll(false);
}

void RoutineScheduler::TickEndOfFrame() {
    Poll(true);
}

void RoutineScheduler::Sweep() {
    while (sweepNeeded_) {
        sweepNeeded_ = false;
        // Ended tasks leave tasks_ before their frames are destroyed, so destructors that call
        // Stop meet a consistent list; the outer loop then collects what they stopped.
        std::vector<std::unique_ptr<RoutineTask>> ended;
        size_t keep = 0;
        for (size_t i = 0; i < tasks_.size(); ++i) {
            if (tasks_[i]->stopped && !tasks_[i]->resuming) {
                ended.push_back(std::move(tasks_[i]));
            } else {
                if (keep != i) tasks_[keep] = std::move(tasks_[i]);
                ++keep;
            }
        }
        tasks_.resize(keep);
        // Destroying a frame runs its locals' destructors, which may stop other routines (WhenAll).
        for (auto& task : ended) task->root.destroy();
    }
}

double RoutineScheduler::SecondsUntilNextWake() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& task : tasks_) {
        if (task->stopped) continue;
        if (!task->waiter || task->waitsForEndOfFrame) return 0.0;
        const RoutineWaiter::Wake wake = task->waiter->NextWake();
        if (wake.everyFrame) return 0.0;
        // With game time 10 and timeScale 0.5, a game wait ending at 12 is 4 real seconds away; a
        // real-time wait 3 seconds away would win.
        soonest = std::min(soonest, Time::RealSecondsUntil(wake.realtime, wake.at));
    }
    return soonest;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& task : tasks_)
        if (!task->stopped) ++n;
    return n;
}

}  // namespace engine
