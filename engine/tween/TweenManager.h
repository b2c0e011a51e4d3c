// Runs every tween that is not inside a sequence, once per frame from the
// engine's late tick (after LateUpdate, before end-of-frame routines).
// Tweens advance in the order they were made; one made during the tick (in a
// callback) starts in the same tick without advancing, so a zero-length tween
// always applies in the frame it was made.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class Engine;

class TweenManager {
public:
    static TweenManager& Instance();

    // Takes a new tween and makes sure the manager ticks with the current engine.
    void Add(TweenCorePtr tween);

    // One frame: game-time tweens advance by deltaTime, real-time ones by
    // unscaledDeltaTime. A tween whose linked object is gone is killed first.
    void Tick(float deltaTime, float unscaledDeltaTime);

    // Kills the tweens whose target is `target`; with `complete` they first
    // jump to their end value and run their completion callback. Returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens still running (waiting, playing or paused), sequences counted once.
    int ActiveCount() const;
    // Drops every tween without any callback (a new engine, a test's start).
    void Clear();

    // Subscribes to Engine::Current()'s late tick if not done yet. When the
    // engine the manager ticked with is gone, the tweens left from it are dropped.
    void AttachToEngine();

private:
    TweenManager() = default;
    void Compact();
    // Drops what is left from an engine that is gone, once.
    void DropOrphans() const;

    mutable std::vector<TweenCorePtr> tweens_;
    std::weak_ptr<void> attachment_;  // expires with the engine's event subscription
    mutable bool wasAttached_ = false;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace engine
