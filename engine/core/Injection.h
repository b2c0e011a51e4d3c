// Dependency injection: a container of bindings per context (the project
// context for the whole run, one scene context per scene whose parent is the
// project context). Components receive their bindings in Inject(), called
// before Awake. Installers declare a context's bindings.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

class DiContainer;

// Makes a new object from a template on each Create(), injected with the
// container it was bound in; returns that object's T (nullptr, logged, if it has none).
template <class T>
class Factory {
public:
    Factory(DiContainer& container, Prefab prefab) : container_(&container), prefab_(std::move(prefab)) {}
    T* Create(Transform* parent = nullptr);

private:
    DiContainer* container_;
    Prefab prefab_;
};

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr, std::string name = "context");
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* parent() const { return parent_; }
    const std::string& name() const { return name_; }

    // A single shared instance. Engine objects are held weakly: once destroyed
    // they resolve to nullptr (logged). Other types are held by plain pointer
    // and must outlive the container. Binding a type twice replaces it (logged).
    template <class T>
    void BindInstance(T* instance) {
        Binding b;
        b.ptr = const_cast<void*>(static_cast<const void*>(instance));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (instance) b.control = instance->Control();
        }
        Bind(typeid(T), std::move(b), TypeNameOf<T>());
    }
    template <class T>
    void BindInstance(const Ref<T>& instance) {
        BindInstance<T>(instance.Get());
    }
    // The T component found on `object` ("the component on a named object").
    template <class T>
    bool BindComponentOn(GameObject* object) {
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (!c) {
            Log::Error(name_ + ": no " + TypeNameOf<T>() + " on object " +
                       (object ? object->name() : "(none)"));
            return false;
        }
        BindInstance<T>(c);
        return true;
    }
    // The T component found on `object`, bound as its interface I and held weakly like T;
    // resolve it with TryResolveRef<I>().
    template <class I, class T>
    bool BindComponentAs(GameObject* object) {
        static_assert(std::is_base_of_v<I, T> && std::is_base_of_v<Object, T>);
        T* c = object ? object->GetComponent<T>() : nullptr;
        if (!c) {
            Log::Error(name_ + ": no " + TypeNameOf<T>() + " on object " +
                       (object ? object->name() : "(none)"));
            return false;
        }
        Binding b;
        b.ptr = static_cast<I*>(c);
        b.control = c->Control();
        Bind(typeid(I), std::move(b), TypeNameOf<I>());
        return true;
    }
    // A factory of new T objects from a template; resolved as Factory<T>.
    template <class T>
    Factory<T>& BindFactory(Prefab prefab) {
        auto factory = std::make_shared<Factory<T>>(*this, std::move(prefab));
        Factory<T>& ref = *factory;
        Binding b;
        b.ptr = &ref;
        b.owned = std::move(factory);
        Bind(typeid(Factory<T>), std::move(b), "Factory<" + TypeNameOf<T>() + ">");
        return ref;
    }

    // The bound T from this context or its parents; nullptr with a logged error if none.
    template <class T>
    T* Resolve() const {
        bool found = false;
        void* p = Lookup(typeid(T), found, TypeNameOf<T>());
        if (!found) Log::Error(name_ + ": nothing bound for " + TypeNameOf<T>());
        return static_cast<T*>(p);
    }
    // The same without the error when nothing is bound.
    template <class T>
    T* TryResolve() const {
        bool found = false;
        return static_cast<T*>(Lookup(typeid(T), found, TypeNameOf<T>()));
    }
    // The bound T as a weak handle (empty when nothing is bound); for interfaces bound with
    // BindComponentAs, whose handle must still tell when the object behind it is gone.
    template <class T>
    Ref<T> TryResolveRef() const {
        bool found = false;
        std::shared_ptr<ObjectControl> control;
        void* p = Lookup(typeid(T), found, TypeNameOf<T>(), &control);
        return Ref<T>::FromControl(static_cast<T*>(p), std::move(control));
    }
    template <class T>
    Factory<T>* ResolveFactory() const {
        return Resolve<Factory<T>>();
    }
    template <class T>
    bool HasBinding() const {
        bool found = false;
        Lookup(typeid(T), found, {});
        return found;
    }

    // Builds a template, injects every component of the new tree with this
    // container, then runs their Awake/OnEnable.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Calls Inject(*this) on every component of an existing tree.
    void InjectGameObject(GameObject& root);

private:
    struct Binding {
        void* ptr = nullptr;
        std::shared_ptr<ObjectControl> control;  // engine objects: tells when it is gone
        std::shared_ptr<void> owned;             // factories live with the container
    };
    void Bind(std::type_index type, Binding binding, const std::string& typeName);
    void* Lookup(std::type_index type, bool& found, const std::string& typeName,
                 std::shared_ptr<ObjectControl>* control = nullptr) const;

    DiContainer* parent_;
    std::string name_;
    std::unordered_map<std::type_index, Binding> bindings_;
};

template <class T>
T* Factory<T>::Create(Transform* parent) {
    GameObject& object = container_->Instantiate(prefab_, parent);
    T* result = object.GetComponent<T>();
    if (!result) Log::Error("Factory<" + TypeNameOf<T>() + ">: the template " + object.name() + " has none");
    return result;
}

// Declares a context's bindings. Installers of a scene run before any
// Inject/Awake of that scene; those of the project context before the first scene.
class Installer : public Behaviour {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
