/*
 * Forwards questions about a component's object to its GameObject, and hands routines and delayed
 * calls to the engine's shared lists. Ownership there goes by the component's control block, which
 * is how stopping or cancelling picks out its own entries. Enabling and disabling changes a flag
 * and leaves the callbacks to Engine::Reconcile.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::Component() {
    SetKind(Kind::Component);
}
Component::~Component() {
    // The component that RemoveInstance returns takes over the freed slot, so its typeSlot_ must
    // follow, or its own removal would name the wrong slot.
    if (type_ && typeSlot_ >= 0)
        if (Component* moved = type_->RemoveInstance(typeSlot_)) moved->typeSlot_ = typeSlot_;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && enabled_;
}

std::string Component::TypeName() const {
    return type_ ? type_->ShortName() : ShortTypeName(typeid(*this));
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ScreenDirty::Mark();
    // While a scene is being built live_ is false and only the flag changes; the engine reconciles
    // the component when the build ends.
    if (live_) Engine::Instance().Reconcile(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return StartRoutineKeeping(std::move(routine), std::move(name), nullptr);
}

RoutineHandle Behaviour::StartRoutineKeeping(Routine routine, std::string name,
                                             std::shared_ptr<void> keepAlive) {
    if (name.empty()) name = TypeName();
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine " + name + " couldn't be started because the game object '" +
                   gameObject().name() + "' is inactive");
        // An empty Routine is started in place of the given one, so the caller still gets a
        // handle.
        return engine::StartRoutine(Routine{}, std::move(name));
    }
    return Engine::Instance().routines().Start(std::move(routine), std::move(name), Control(),
                                               std::move(keepAlive));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Behaviour::StopAllRoutines() {
    Engine::Instance().routines().StopOwnedBy(Control().get());
}

DelayedCallHandle Behaviour::Invoke(std::function<void()> call, float delay, bool realtime) {
    return Engine::Instance().delayedCalls().Schedule(std::move(call), delay, realtime, Control(),
                                                      TypeName() + ".Invoke");
}

void Behaviour::CancelInvokes() {
    Engine::Instance().delayedCalls().CancelOwnedBy(Control().get());
}

bool Behaviour::IsInvoking() const {
    return Control()->delayedCallCount > 0;
}

}  // namespace engine
