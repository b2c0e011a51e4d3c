// Paces a window's frame loop: frames that show something new (or that have
// motion, input or per-frame work) come at most once per display refresh; when
// nothing moves, the loop sleeps until an event or the next timer instead.
//
// After each frame the host calls FrameDone; before the next it waits up to
// WaitSeconds (ending early on an event only when quiet), then steps the
// engine by CatchUpFor (when not zero) before it hands over the events that
// came, and by StepFor after. A quiet wait is bounded by `quietPoll` as well, so that
// Update callbacks (a countdown on screen, a queue of answers from another
// thread) still run a few times a second.
#pragma once

namespace engine {

class Engine;

class FramePacer {
public:
    explicit FramePacer(double frameInterval = 1.0 / 60.0, double quietPoll = 0.25)
        : frameInterval_(frameInterval), quietPoll_(quietPoll) {}

    // Reads what the frame just run left behind: whether it drew, whether tweens run or
    // something is marked as changed, and when the engine next has work of its own.
    void FrameDone(const Engine& engine, bool drew, bool pointerHeld);
    // Nothing moves, nothing is due before the next frame: the loop may sleep.
    bool quiet() const { return quiet_; }

    // Seconds to wait from now, `sinceFrameStart` seconds after the last frame began: the rest of
    // the display's frame when busy; the time until the next timed wait or delayed call ends
    // (bounded by quietPoll) when quiet.
    double WaitSeconds(const Engine& engine, double sinceFrameStart) const;
    // The step for the next frame, `elapsed` real seconds after the last one: the whole span
    // after a quiet sleep that ran out (so that the timer it waited for is due), a single frame
    // after one that an event cut short (a tween it starts begins from its start), and at most
    // a tenth of a second otherwise (a long stall must not jump the game ahead).
    float StepFor(double elapsed, bool wokenByEvent) const;
    // The step to run before the input that cut a quiet sleep short: the time slept less the
    // input's own frame, so that game time keeps up with real time while what the input starts
    // begins from its start. Zero otherwise.
    float CatchUpFor(double elapsed, bool wokenByEvent) const;

    double frameInterval() const { return frameInterval_; }
    double quietPoll() const { return quietPoll_; }

private:
    double frameInterval_;
    double quietPoll_;
    bool quiet_ = false;
};

}  // namespace engine
