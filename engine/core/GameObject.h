// GameObject: a named node of a scene with a Transform, an active flag, a tag,
// a layer and components. The engine owns every object; game code holds them
// through Ref<GameObject> (or a raw pointer within one frame).
//
// Copying objects: templates ("prefabs") are builder functions that make a
// fresh object tree (Prefab below). Instantiate runs one so that every Awake
// of the new tree comes after the whole tree exists, as a copy would behave.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A template object: builds a new object tree under `parent` and returns its root.
using Prefab = std::function<GameObject&(Transform* parent)>;

class GameObject : public Object {
public:
    // A new active object in the active scene (or under `parent`), with a plain Transform.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a Transform subtype (RectTransform for UI objects).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        auto transform = std::make_unique<TTransform>();
        transform->type_ = &ComponentTypeOf<TTransform>();
        return CreateWithTransform(std::move(name), std::move(transform), parent);
    }
    // The first active object with this name (or path "Root/Child"), in any loaded scene.
    static GameObject* FindWithName(std::string_view nameOrPath);

    ~GameObject() override;

    void SetName(std::string name) override;
    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Adds a component built from `args`. In a running scene its Awake and
    // OnEnable run at once (if the object is active); while a scene or a
    // prefab is being built they run when the build is complete.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->type_ = &ComponentTypeOf<T>();
        Attach(std::move(component));
        return ref;
    }

    // Lookups compare type ids (see TypeId.h); a base class or an interface finds its derived types.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return ComponentCast<T>(FindInTree(&Matches<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectInTree(&Matches<T>, includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (auto* c : found) out.push_back(ComponentCast<T>(c));
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return ComponentCast<T>(FindInParents(&Matches<T>, includeInactive));
    }
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // A descendant by name or path ("Panel/Title"); nullptr when absent.
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    static GameObject& CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                           Transform* parent);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    static bool Matches(const Component* c) {
        return ComponentCast<T>(c) != nullptr;
    }
    using MatchFn = bool (*)(const Component*);
    Component* FindInTree(MatchFn match, bool includeInactive) const;
    void CollectInTree(MatchFn match, bool includeInactive, std::vector<Component*>& out) const;
    Component* FindInParents(MatchFn match, bool includeInactive) const;
    // Recomputes activeInHierarchy after a change of the own flag or the parent.
    void RefreshActive();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // meaningful on root objects; children belong to their root's scene
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool dying_ = false;  // being torn down by the engine right now
    int index_ = -1;      // slot in the engine's object list
};

// Destroys an object (with its children) or a component at the end of the
// frame, or after `delay` seconds of game time. Until then it still reads as alive.
void Destroy(Object* object, float delay = 0.f);
inline void Destroy(Object& object, float delay = 0.f) {
    Destroy(&object, delay);
}
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.f) {
    Destroy(static_cast<Object*>(ref.Get()), delay);
}
// Keeps the object's whole tree (from its root) alive across scene loads.
void DontDestroyOnLoad(Object* object);
inline void DontDestroyOnLoad(Object& object) {
    DontDestroyOnLoad(&object);
}

// Builds a new object tree from a template; its Awakes run once it is complete.
// No injection (use DiContainer::Instantiate or a Factory for that).
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same, returning the component T of the new root (nullptr, logged, if it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Instantiate(prefab, parent).template GetComponent<T>();
}

// Every live component that `match` accepts, in creation order; inactive ones only with includeInactive.
std::vector<Component*> FindComponents(bool (*match)(const Component*), bool includeInactive);
// The same for the components that are an `asked` (`cast` tells, once per concrete type), found
// through the lists each concrete type keeps of its components rather than a walk over every object.
std::vector<Component*> FindComponentsOfType(TypeId asked, void* (*cast)(Component*), bool includeInactive);

namespace detail {
// The last answer of FindObjectsOfType<T>, kept while the object tree stays as it was.
template <class T>
struct FoundOfType {
    std::uint64_t version = 0;
    std::vector<T*> found;
};
template <class T>
const std::vector<T*>& FindObjectsOfTypeCached(bool includeInactive) {
    static FoundOfType<T> cache[2];
    FoundOfType<T>& entry = cache[includeInactive ? 1 : 0];
    const std::uint64_t version = ObjectTreeVersion();
    if (entry.version != version) {
        auto found = FindComponentsOfType(TypeIdOf<T>(), &RttiCast<T>, includeInactive);
        entry.found.clear();
        entry.found.reserve(found.size());
        for (auto* c : found) entry.found.push_back(ComponentCast<T>(c));
        entry.version = version;
    }
    return entry.found;
}
}  // namespace detail

// Every live component of type T, in creation order; inactive ones only with includeInactive.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return detail::FindObjectsOfTypeCached<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    const auto& all = detail::FindObjectsOfTypeCached<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Component shortcuts, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
