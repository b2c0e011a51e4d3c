/*
 * Builds tween cores from getters, setters and an end value and hands them to the manager. The
 * factories clamp the duration or delay at zero and pass the core to Start, which registers it and
 * returns a handle sharing it. Transform factories go through one helper that also ties the core
 * to its transform, with rotation and single-axis moves adding lambdas that choose world or local
 * space. Start values are read when the core starts, not when the factory runs, so settings
 * chained on the returned handle still apply.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

// A tween of a transform property: targets the transform, dies with it, and
// writes nothing once it is gone.
template <class T, class Get, class Set>
Tween TransformTween(const Ref<Transform>& target, T end, float duration, Get get, Set set) {
    auto core = std::make_shared<ValueTween<T>>(
        [target, get]() -> T {
            // The Ref is resolved on every call because a raw pointer kept in the lambda would
            // dangle once the transform is destroyed.
            Transform* t = target.Get();
            return t ? get(*t) : T{};
        },
        [target, set](const T& v) {
            if (Transform* t = target.Get()) set(*t, v);
        },
        end);
    // A negative duration becomes 0, which the core treats as a single instant that applies the
    // end value.
    core->duration = std::max(0.f, duration);
    // The target only names the tween for KillTarget and IsTweening; the link on the next line is
    // what ends it when the transform dies.
    core->target = target.Identity();
    core->link = target.Control();
    return Tween::Start(std::move(core));
}

Tween RotateTween(const Ref<Transform>& target, float degrees, float duration, RotateMode mode, bool local) {
    auto get = [local](Transform& t) { return local ? t.localRotation() : t.rotation(); };
    auto set = [local](Transform& t, float v) {
        if (local) {
            t.SetLocalRotation(v);
        } else {
            t.SetRotation(v);
        }
    };
    Tween tween = TransformTween<float>(target, degrees, duration, get, set);
    if (mode == RotateMode::Shortest) {
        // The cast holds because TransformTween<float> creates a ValueTween<float>. Moving the end
        // next to the start gives the short way round: from 350 to 10 degrees the difference is
        // 20, so the end becomes 370 and the turn is 20 forward, not 340 back. Beyond360 skips
        // this and keeps the end as given.
        static_cast<ValueTween<float>&>(*tween.core()).adjust = [](const float& start, float& end) {
            end = start + Mathf::DeltaAngle(start, end);
        };
    }
    return tween;
}

}  // namespace

Tween Tween::Start(TweenCorePtr core) {
    // Add must come before the move on the next line, which leaves core empty.
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

Tween Tween::Move(Ref<Transform> target, Vector3 to, float duration) {
    return TransformTween<Vector3>(
        target, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween Tween::MoveLocal(Ref<Transform> target, Vector3 to, float duration) {
    return TransformTween<Vector3>(
        target, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

namespace {

// One axis of the world (or local) position; the others keep whatever they are at each step.
Tween AxisTween(const Ref<Transform>& target, int axis, bool local, float to, float duration) {
    auto get = [axis, local](Transform& t) {
        const Vector3 p = local ? t.localPosition() : t.position();
        // Axis 0 is x, 1 is y, and any other value means z.
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [axis, local](Transform& t, float v) {
        // The whole position is read again at each step, so a MoveX and a MoveY on one transform
        // can run together: each writes back the other's latest value instead of an old copy.
        Vector3 p = local ? t.localPosition() : t.position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        if (local) {
            t.SetLocalPosition(p);
        } else {
            t.SetPosition(p);
        }
    };
    return TransformTween<float>(target, to, duration, get, set);
}

}  // namespace

Tween Tween::MoveX(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 0, false, to, duration);
}
Tween Tween::MoveY(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 1, false, to, duration);
}
Tween Tween::MoveZ(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 2, false, to, duration);
}
Tween Tween::MoveLocalX(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 0, true, to, duration);
}
Tween Tween::MoveLocalY(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 1, true, to, duration);
}
Tween Tween::MoveLocalZ(Ref<Transform> target, float to, float duration) {
    return AxisTween(target, 2, true, to, duration);
}

Tween Tween::Scale(Ref<Transform> target, Vector3 to, float duration) {
    return TransformTween<Vector3>(
        target, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

Tween Tween::Scale(Ref<Transform> target, float uniform, float duration) {
    // All three axes get the same factor, z included.
    return Scale(std::move(target), Vector3(uniform, uniform, uniform), duration);
}

Tween Tween::Rotate(Ref<Transform> target, float degrees, float duration, RotateMode mode) {
    return RotateTween(target, degrees, duration, mode, false);
}

Tween Tween::RotateLocal(Ref<Transform> target, float degrees, float duration, RotateMode mode) {
    return RotateTween(target, degrees, duration, mode, true);
}

// No target or link is set here, so a caller whose lambdas capture an object adds SetTarget to end
// the tween with it.
Tween Tween::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                  float duration) {
    // The getter is optional: without one the fade starts from alpha 0 and writes to white.
    auto get = [getter] { return getter ? getter().a : 0.f; };
    auto set = [getter, setter](const float& a) {
        if (!setter) return;
        // Reading the colour at each step keeps changes made to its other channels while the fade
        // runs.
        Color c = getter ? getter() : Color::white();
        c.a = a;
        setter(c);
    };
    return To<float>(get, set, alpha, duration);
}

Tween Tween::Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                  std::string end, float duration, bool richText) {
    // Text has its own core type because the string is retyped by visible characters, with
    // richText deciding whether tags count.
    auto core =
        std::make_shared<TextValueTween>(std::move(getter), std::move(setter), std::move(end), richText);
    core->duration = std::max(0.f, duration);
    return Start(std::move(core));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns a constant, so the start is `from` whenever the tween begins, even after
    // a delay.
    return To<float>([from] { return from; },
                     [onValue = std::move(onValue)](const float& v) {
                         // An empty onValue is skipped, yet the tween still runs its full time and
                         // fires its other callbacks.
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

// No duration is set, so the core is over as soon as its delay has passed: with a delay of 2, the
// first tick to reach 2 seconds finishes it.
Tween Tween::DelayedCall(float delay, std::function<void()> call, bool realtime) {
    auto core = std::make_shared<EmptyTween>();
    core->delay = std::max(0.f, delay);
    core->realtime = realtime;
    // The call sits in the onComplete slot. Killing the handle drops it, completing the handle
    // runs it at once, and setting OnComplete on the handle replaces it.
    core->onComplete = std::move(call);
    return Start(std::move(core));
}

int Tween::KillTarget(const void* id, bool complete) {
    return TweenManager::Instance().Kill(id, complete);
}
bool Tween::IsTweening(const void* id) {
    return TweenManager::Instance().IsTweening(id);
}
int Tween::KillAll(bool complete) {
    return TweenManager::Instance().KillAll(complete);
}

}  // namespace engine
