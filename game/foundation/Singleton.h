// Bases for the controllers that exist once. The first component of each type
// T registers itself when it is created (its Awake); any later copy is
// destroyed with its whole object before its hook runs. Everyone else reaches
// the controller through T::Instance(), a Ref that reads as none once the
// registered object has been destroyed (the next copy created then registers).
//
// Derived types put their set-up in InitSingleton(): Awake belongs to the base.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace singleton_detail {

// One slot per (Tag, T): the two bases never share slots.
template <class Tag, class T>
struct Slot {
    static inline engine::Ref<T> instance;
};

// The creation routine both bases share; true when `self` was registered.
template <class Tag, class T>
bool Register(T& self, bool survive) {
    auto& slot = Slot<Tag, T>::instance;
    if (slot != nullptr) {
        engine::Destroy(self.gameObject());
        return false;
    }
    slot = engine::Ref<T>(self);
    if (survive) engine::DontDestroyOnLoad(self.gameObject());
    return true;
}

struct GameTag {};
struct KelTag {};

}  // namespace singleton_detail

namespace Utils {

// The game's own controllers.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        return singleton_detail::Slot<singleton_detail::GameTag, T>::instance;
    }

    // Keep this object across scene loads; set on the object in its scene.
    bool dontDestroyOverload = false;

    void Awake() final {
        if (singleton_detail::Register<singleton_detail::GameTag>(static_cast<T&>(*this),
                                                                  dontDestroyOverload))
            InitSingleton();
    }

protected:
    virtual void InitSingleton() {}
};

}  // namespace Utils

namespace Kel::Utils {

// The controllers of the services library (ads, analytics, developer canvas).
template <class T>
class Singleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() { return singleton_detail::Slot<singleton_detail::KelTag, T>::instance; }

    bool dontDestroyOnLoad = false;

    void Awake() final {
        if (singleton_detail::Register<singleton_detail::KelTag>(static_cast<T&>(*this), dontDestroyOnLoad))
            InitSingleton();
    }

protected:
    virtual void InitSingleton() {}
};

// A marker that makes its object exist once: a second copy, say from a later scene, is destroyed.
class PersistGameobject : public Singleton<PersistGameobject> {};

}  // namespace Kel::Utils
