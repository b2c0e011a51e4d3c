// Component: a piece of behaviour or data attached to a GameObject, with the
// engine's lifecycle callbacks. Behaviour: a component that can be enabled and
// disabled and that owns routines and delayed calls; most game components
// derive from it.
//
// Lifecycle: Inject (scene objects and factory-made objects only) -> Awake
// (once, when the object is first active) -> OnEnable -> Start (before the
// first Update) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
// When a scene loads, every Awake/OnEnable of the scene runs before any of its
// Start. An exception escaping a callback is logged with the component type and
// callback name; the frame goes on.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeId.h"

namespace engine {

class DiContainer;
class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Active in the hierarchy and (for a Behaviour) enabled: the state in which callbacks run.
    bool isActiveAndEnabled() const;
    // The concrete type's short name, as log lines show it.
    std::string TypeName() const;
    // What the component's concrete type is; set when it is attached.
    const ComponentType* componentType() const { return type_; }
    // Increases with every component attached anywhere.
    std::uint64_t attachOrder() const { return attachOrder_; }

    // Receives the scene's (or factory's) bindings; runs before Awake.
    virtual void Inject(DiContainer& container) { (void)container; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The object's transform got a new parent (layouts and canvases re-read their surroundings).
    virtual void OnTransformParentChanged() {}
    // A child was added to or removed from the object's transform, or the children's order changed.
    virtual void OnTransformChildrenChanged() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

protected:
    bool enabled_ = true;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    int typeSlot_ = -1;            // place in type_->instances()
    std::uint64_t attachOrder_ = 0;  // orders the components of one object
    bool live_ = false;           // lifecycle callbacks may run (false while its scene is being built)
    bool awoken_ = false;         // Awake has run
    bool enabledCalled_ = false;  // OnEnable ran last (rather than OnDisable)
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool updates_ = true;  // takes part in Update/LateUpdate
    int updateIndex_ = -1;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    bool IsEnabled() const { return enabled_; }
    // OnEnable/OnDisable fire on a change while the object is active.
    void SetEnabled(bool enabled);

    // Starts a routine owned by this behaviour; it runs at once up to its
    // first wait. On an inactive object nothing starts (logged).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // The same from a coroutine lambda, kept alive as long as its routine, so
    // StartRoutine([&]() -> Routine { ... }) is safe to write inline.
    template <class F>
    requires std::is_invocable_r_v<Routine, F&> RoutineHandle StartRoutine(F body, std::string name = {}) {
        auto holder = std::make_shared<F>(std::move(body));
        return StartRoutineKeeping((*holder)(), std::move(name), holder);
    }
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls `call` after `delay` seconds of game time (or real time), unless
    // cancelled or this behaviour is destroyed first. Keeps running while the
    // object is inactive.
    DelayedCallHandle Invoke(std::function<void()> call, float delay, bool realtime = false);
    void CancelInvokes();
    bool IsInvoking() const;

private:
    RoutineHandle StartRoutineKeeping(Routine routine, std::string name, std::shared_ptr<void> keepAlive);
};

namespace detail {
// True unless T is known to keep Component's empty Update (or LateUpdate): a type whose member
// cannot be named from here (overloaded, not public) counts as having its own.
template <class T>
constexpr bool HasOwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool HasOwnLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

namespace detail {
// The one RTTI cast a pair of types ever needs, to learn the answer.
template <class T>
void* RttiCast(Component* c) {
    return const_cast<std::remove_cv_t<T>*>(dynamic_cast<T*>(c));
}
}  // namespace detail

// The description of the concrete component type T, made once (and never freed: components
// may be freed after other statics at exit).
template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType& type = *new ComponentType(TypeIdOf<T>(), typeid(T), detail::HasOwnUpdate<T>(),
                                                          detail::HasOwnLateUpdate<T>());
    return type;
}

// The component as a T (nullptr when it is none), found by type id: the
// concrete type's own id, else its table of the types it has been asked about.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const ComponentType* type = c->componentType();
    if (!type) return dynamic_cast<T*>(c);
    const TypeId asked = TypeIdOf<T>();
    if constexpr (std::is_base_of_v<Component, T>)
        if (type->id() == asked) return static_cast<T*>(c);
    std::int32_t offset = type->OffsetTo(asked);
    if (offset == ComponentType::kUnknown) offset = type->Learn(asked, c, &detail::RttiCast<T>);
    if (offset == ComponentType::kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine

#include "engine/core/GameObject.h"
