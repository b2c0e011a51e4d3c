// Tweens: values that change smoothly over time, with easing, delays, loops
// and callbacks, ticked once per frame by the engine.
//
//   Tween::MoveLocal(transform(), {0, 120, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Arrived(); });
//   Tween::To<float>([&] { return image.fill; }, [&](float v) { image.fill = v; }, 1.f, 0.5f)
//       .SetTarget(imageRef);
//   co_await Tween::Scale(piece, 0.5f, 0.3f);     // inside a routine
//
// A tween starts in the first tween tick after it is made (its start value is
// read then, after any delay) and ends by itself, by Kill, or when its target
// (or linked object) is destroyed. A tween of zero length applies its end
// value in that first tick; several of them apply in the order they were made.
// Completing (Kill(true), KillTarget(x, true), Complete()) applies the end value
// and runs OnComplete; killing without completing does neither. OnKill runs on every end.
// Transform tweens target their Transform and die with it. Without SetEase a
// tween uses TweenCore::defaultEase (OutQuad); sequences run in linear time.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

// What a routine co_awaits for a tween or sequence: resumes at the end of the
// frame in which it ends (completed or killed). `co_await` yields true when
// it completed, false when it was killed or its target died.
//
// With `killIfStopped`, stopping the routine while it waits (its owner
// destroyed or deactivated) kills the tween too.
class TweenWaiter : public RoutineWaiter {
public:
    explicit TweenWaiter(TweenCorePtr core, bool killIfStopped = false)
        : core_(std::move(core)), killIfStopped_(killIfStopped) {}
    ~TweenWaiter() override {
        if (killIfStopped_ && core_ && !core_->finished() && !core_->parent()) core_->Kill();
    }
    TweenWaiter(TweenWaiter&&) = default;
    bool await_ready() const { return !core_ || core_->finished(); }
    bool Ready() override { return !core_ || core_->finished(); }
    bool AtEndOfFrame() const override { return true; }
    bool await_resume() {
        RoutineWaiter::await_resume();
        return core_ && core_->completed();
    }

private:
    TweenCorePtr core_;
    bool killIfStopped_ = false;
};

enum class RotateMode {
    Shortest,   // turns at most 180 degrees, whichever way is shorter
    Beyond360,  // turns by exactly the difference, several turns if asked
};

// The settings and controls shared by Tween and Sequence handles. Handles are
// cheap to copy; all copies name the same tween. An empty handle ignores every call.
template <class Self>
class TweenControl {
public:
    Self& SetEase(Ease ease) {
        return Set([&](TweenCore& c) { c.ease = ease; });
    }
    // Waits this long before starting (and before reading its start value).
    Self& SetDelay(float seconds) {
        return Set([&](TweenCore& c) { c.delay = std::max(0.f, seconds); });
    }
    // loops: number of cycles, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](TweenCore& c) {
            c.loops = loops < 0 ? -1 : std::max(loops, 1);
            c.loopType = type;
        });
    }
    // Runs in real time: ignores the time scale, goes on while the game is paused.
    Self& SetRealtime(bool realtime = true) {
        return Set([&](TweenCore& c) { c.realtime = realtime; });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Set([&](TweenCore& c) { c.SetRelative(relative); });
    }
    // Names the tween's target for KillTarget and IsTweening, without tying its life to it.
    Self& SetId(const void* id) {
        return Set([&](TweenCore& c) { c.target = id; });
    }
    // Names the target and ties the tween's life to it: it dies with the object.
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        return Set([&](TweenCore& c) {
            c.target = target.Identity();
            c.link = target.Control();
        });
    }
    Self& SetTarget(const Object& target) { return SetTarget(Ref<const Object>(&target)); }
    Self& SetTarget(const Object* target) { return SetTarget(Ref<const Object>(target)); }
    // Ties the tween's life to an object without making it the target.
    template <class T>
    Self& SetLink(const Ref<T>& object) {
        return Set([&](TweenCore& c) { c.link = object.Control(); });
    }

    Self& OnStart(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self& OnStepComplete(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    Self& OnComplete(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onComplete = std::move(f); });
    }
    Self& OnKill(std::function<void()> f) {
        return Set([&](TweenCore& c) { c.onKill = std::move(f); });
    }

    Self& Pause() {
        return Set([](TweenCore& c) { c.paused = true; });
    }
    Self& Play() {
        return Set([](TweenCore& c) { c.paused = false; });
    }

    // Ends the tween; with `complete`, first applies its end value and runs OnComplete.
    void Kill(bool complete = false) const {
        if (!core_ || core_->parent()) return;
        if (complete) {
            core_->Complete();
        } else {
            core_->Kill();
        }
    }
    void Complete() const { Kill(true); }

    bool IsValid() const { return static_cast<bool>(core_); }
    // Not yet ended (waiting, playing or paused).
    bool IsActive() const { return core_ && !core_->finished(); }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->completed(); }
    // Seconds from the start, delay included.
    float Elapsed() const { return core_ ? static_cast<float>(core_->position()) : 0.f; }
    // One cycle, without the delay.
    float Duration() const { return core_ ? core_->duration : 0.f; }

    TweenWaiter Await(bool killIfStopped = false) const { return TweenWaiter(core_, killIfStopped); }
    TweenWaiter operator co_await() const { return TweenWaiter(core_); }

    const TweenCorePtr& core() const { return core_; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenCorePtr core) : core_(std::move(core)) {}

    template <class F>
    Self& Set(F&& f) {
        if (core_) f(*core_);
        return static_cast<Self&>(*this);
    }

    TweenCorePtr core_;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenCorePtr core) : TweenControl(std::move(core)) {}

    // --- transforms (target: the transform) ---
    static Tween Move(Ref<Transform> target, Vector3 to, float duration);
    static Tween MoveLocal(Ref<Transform> target, Vector3 to, float duration);
    static Tween MoveX(Ref<Transform> target, float to, float duration);
    static Tween MoveY(Ref<Transform> target, float to, float duration);
    static Tween MoveZ(Ref<Transform> target, float to, float duration);
    static Tween MoveLocalX(Ref<Transform> target, float to, float duration);
    static Tween MoveLocalY(Ref<Transform> target, float to, float duration);
    static Tween MoveLocalZ(Ref<Transform> target, float to, float duration);
    static Tween Scale(Ref<Transform> target, Vector3 to, float duration);
    static Tween Scale(Ref<Transform> target, float uniform, float duration);
    // z angle in degrees (world, or local).
    static Tween Rotate(Ref<Transform> target, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Ref<Transform> target, float degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);

    // --- any value through a getter and a setter (float, double, int, Vector2, Vector3, Color) ---
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration);
    // The alpha of a colour, other channels as they are at each step.
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      float duration);
    // A text typed over the old one; see TextTween.h.
    static Tween Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                      std::string end, float duration, bool richText = true);
    // A plain number from `from` to `to`, handed to `onValue` every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `call` after `delay` seconds (of real time, with `realtime`).
    static Tween DelayedCall(float delay, std::function<void()> call, bool realtime = false);

    // --- by target ---
    static int KillTarget(const void* id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false) {
        return target ? KillTarget(static_cast<const void*>(target->Control().get()), complete) : 0;
    }
    static int KillTarget(const Object& target, bool complete = false) {
        return KillTarget(&target, complete);
    }
    template <class T>
    static int KillTarget(const Ref<T>& target, bool complete = false) {
        return KillTarget(target.Identity(), complete);
    }
    static bool IsTweening(const void* id);
    static bool IsTweening(const Object* target) {
        return target && IsTweening(static_cast<const void*>(target->Control().get()));
    }
    static bool IsTweening(const Object& target) { return IsTweening(&target); }
    template <class T>
    static bool IsTweening(const Ref<T>& target) {
        return IsTweening(target.Identity());
    }
    static int KillAll(bool complete = false);

    // Engine plumbing: registers a new tween with the manager and returns its handle.
    static Tween Start(TweenCorePtr core);
};

}  // namespace engine

#include "engine/tween/ValueTween.h"

namespace engine {

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end));
    core->duration = std::max(0.f, duration);
    return Start(std::move(core));
}

}  // namespace engine

#include "engine/tween/Sequence.h"
