/*
 * Launches objects along curves and reports or cleans up when they land. Every kind of flight ends
 * in Fly, which hands the object to its CurveMove with the shared flight time and the current
 * direction. Delayed launches go through Invoke and hold a Ref to this component, so a launch that
 * comes due after the component is gone does nothing. SetupPrefab has to come before a burst or a
 * clone, since both copy the template.
 */
#include "game/board/FakeObjectFly.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "game/board/CurveMove.h"
#include "game/board/model/FlightRules.h"

namespace {
// Reuses the object's mover when it has one, so repeated flights do not pile up components.
CurveMove& CurveOf(engine::GameObject& object) {
    if (CurveMove* curve = object.GetComponent<CurveMove>()) return *curve;
    return object.AddComponent<CurveMove>();
}
}  // namespace

void FakeObjectFly::Fly(engine::Transform& object, engine::Vector3 from, engine::Vector3 to,
                        std::function<void()> onArrive) {
    CurveOf(object.gameObject()).CurveMoveAnim(from, to, kFlyTime, direction_, std::move(onArrive));
}

// The start point is read when the delay ends, not when the call is made, so an anchor that moves
// meanwhile is followed. If this object is destroyed before then, onArrive never runs.
void FakeObjectFly::PlaySingleObject(float delay, engine::Vector3 target, std::function<void()> onArrive) {
    engine::Ref<FakeObjectFly> self(this);
    Invoke(
        [self, target, onArrive = std::move(onArrive)]() mutable {
            if (!self) return;
            engine::Transform& t = self->transform();
            const engine::Vector3 from = self->tfmParentDia ? self->tfmParentDia->position() : t.position();
            engine::Tween::KillTarget(&t);
            engine::Tween::Scale(&t, 0.8f, kFlyTime);
            self->Fly(t, from, target, std::move(onArrive));
        },
        std::max(0.f, delay), true);
}

// A bad index or an empty entry counts as an immediate arrival: onArrive still runs, so a caller
// that waits for it is not left hanging.
void FakeObjectFly::PlaySingleObject(int index, engine::Vector3 target, std::function<void()> onArrive) {
    if (index < 0 || index >= static_cast<int>(lstObject.size()) || !lstObject[static_cast<size_t>(index)]) {
        if (onArrive) onArrive();
        return;
    }
    engine::Transform& t = lstObject[static_cast<size_t>(index)]->transform();
    engine::Tween::KillTarget(&t);
    Fly(t, t.position(), target, std::move(onArrive));
}

void FakeObjectFly::MultiObject(float count, engine::Ref<engine::Transform> target) {
    const std::vector<float> launches = BurstLaunchTimes(count);
    if (launches.empty()) return;
    if (!template_) {
        engine::Log::Error("FakeObjectFly on " + gameObject().name() + ": no template for a burst");
        return;
    }
    // The target is taken now: a counter that moves later does not bend flights already planned.
    const engine::Vector3 to = target ? target->position() : transform().position();
    engine::Ref<FakeObjectFly> self(this);
    // Each copy has its own timer, counted from now; the launches do not wait for one another.
    for (float at : launches) {
        Invoke(
            [self, to] {
                if (self) self->LaunchCopy(to);
            },
            at, true);
    }
}

void FakeObjectFly::LaunchCopy(engine::Vector3 target) {
    engine::Transform* anchor = tfmParentDia ? tfmParentDia.Get() : &transform();
    engine::GameObject& copy = engine::Instantiate(template_, anchor);
    engine::Transform& t = copy.transform();
    t.SetPosition(anchor->position());
    t.SetLocalScale({0.5f, 0.5f, 1.f});
    copy.SetActive(true);
    // Growth from half size takes 0.45 s, so the copy is at full size just before its 0.5 s flight
    // ends. The random end size makes the copies of a burst differ.
    engine::Tween::Scale(&t, engine::Random::Range(1.f, 1.2f), 0.45f);
    engine::Ref<engine::GameObject> ref(&copy);
    // Landed copies leave dead references behind; dropping them here keeps the list from growing
    // with every burst.
    std::erase_if(flying_, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    flying_.push_back(ref);
    Fly(t, anchor->position(), target, [ref] {
        if (ref) engine::Destroy(ref.Get());
    });
}

int FakeObjectFly::FlyingCount() const {
    // Dead references stay in the list until the next launch, so they are tested here too.
    return static_cast<int>(std::count_if(flying_.begin(), flying_.end(), [](const auto& r) {
        return static_cast<bool>(r) && r->activeSelf();
    }));
}

// The clone is looked up when the delay ends and callBack_ on arrival, so either may still be set
// after this call. Without a clone at launch time nothing flies and the callback does not run.
void FakeObjectFly::SingleObject(engine::Vector3 start, float delay, engine::Vector3 target) {
    engine::Ref<FakeObjectFly> self(this);
    Invoke(
        [self, start, target] {
            if (!self || !self->clone_) return;
            engine::Transform& t = self->clone_->transform();
            t.SetPosition(start);
            self->Fly(t, start, target, [self] {
                if (self && self->callBack_) self->callBack_();
            });
        },
        std::max(0.f, delay), true);
}

void FakeObjectFly::CreateCloneObject(engine::Transform* parent, engine::Vector3 position) {
    if (!template_) {
        engine::Log::Error("FakeObjectFly on " + gameObject().name() + ": no template to clone");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(template_, parent);
    copy.transform().SetPosition(position);
    clone_ = &copy;
}
