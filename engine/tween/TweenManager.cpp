/*
 * Keeps the running tweens in one list and advances them on the late tick of the current engine.
 * Adding a tween first ties the manager to that engine, then appends to the list. The tick walks
 * the list by index and only marks it dirty; finished or adopted tweens are erased after the walk.
 * Killing works on a copied list, since completion callbacks can change the real one. Kills and
 * queries first drop what an expired engine left behind.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::DropOrphans() const {
    // The flag tells an attachment that expired from one never made: tweens added before an engine
    // exists stay in the list.
    if (!wasAttached_ || !attachment_.expired()) return;
    // The engine these tweens ticked with is gone: nothing will run them, and
    // their targets went with it.
    tweens_.clear();
    wasAttached_ = false;
}

void TweenManager::AttachToEngine() {
    DropOrphans();
    if (!attachment_.expired()) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Once this function returns, the subscribed lambda holds the remaining strong reference, so
    // attachment_ expires when the subscription is destroyed.
    auto token = std::make_shared<char>(0);
    engine->onLateTick.Subscribe([this, token] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
    attachment_ = token;
    wasAttached_ = true;
}

void TweenManager::Add(TweenCorePtr tween) {
    if (!tween) return;
    AttachToEngine();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
    if (ticking_) return;
    ticking_ = true;
    const size_t existing = tweens_.size();
    // Index loop: callbacks may add tweens, which then start in this tick.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        const TweenCorePtr hold = tweens_[i];  // a callback may clear the list
        TweenCore* t = hold.get();
        if (t->finished() || t->parent()) {
            dirty_ = true;
            continue;
        }
        if (!t->LinkAlive()) {
            t->Kill();
            dirty_ = true;
            continue;
        }
        if (t->paused) continue;
        // With three tweens at the start, one added by a callback gets index 3 and advances by 0.
        const double dt = i < existing ? (t->realtime ? unscaledDeltaTime : deltaTime) : 0.f;
        t->Advance(std::max(0.0, dt));
        if (t->finished()) dirty_ = true;
    }
    // Must come before Compact, which does nothing while ticking_ is set.
    ticking_ = false;
    Compact();
}

void TweenManager::Compact() {
    if (!dirty_ || ticking_) return;
    std::erase_if(tweens_, [](const TweenCorePtr& t) { return t->finished() || t->parent(); });
    dirty_ = false;
}

namespace {

int EndAll(const std::vector<TweenCorePtr>& victims, bool complete) {
    int count = 0;
    for (const TweenCorePtr& t : victims) {
        if (t->finished()) continue;  // an earlier completion callback ended it
        ++count;
        // A tween whose linked object is gone is killed even when completion was asked for.
        if (complete && t->LinkAlive()) {
            t->Complete();
        } else {
            t->Kill();
        }
    }
    return count;
}

}  // namespace

int TweenManager::Kill(const void* target, bool complete) {
    DropOrphans();
    if (!target) return 0;
    // Completion callbacks may make or kill tweens; work on a copy.
    std::vector<TweenCorePtr> victims;
    for (const TweenCorePtr& t : tweens_) {
        if (t->target == target && !t->finished() && !t->parent()) victims.push_back(t);
    }
    if (victims.empty()) return 0;
    const int count = EndAll(victims, complete);
    // If this runs inside a tick, Compact returns early and the flag stays set, so the end of Tick
    // does the erasing.
    dirty_ = true;
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    DropOrphans();
    std::vector<TweenCorePtr> victims;
    for (const TweenCorePtr& t : tweens_) {
        if (!t->finished() && !t->parent()) victims.push_back(t);
    }
    const int count = EndAll(victims, complete);
    dirty_ = true;
    Compact();
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    DropOrphans();
    return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenCorePtr& t) {
               return t->target == target && !t->finished() && !t->parent();
           });
}

int TweenManager::ActiveCount() const {
    DropOrphans();
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenCorePtr& t) {
        return !t->finished() && !t->parent();
    }));
}

void TweenManager::Clear() {
    tweens_.clear();
    dirty_ = false;
}

}  // namespace engine
