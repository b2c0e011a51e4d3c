// Ref<T>: a weak handle to an engine object. It reads as none (== nullptr,
// false, Get() == nullptr) once the object is destroyed, so a component never
// holds a dangling pointer. Dereferencing a dead or empty Ref logs an error
// and throws DeadRefError instead of touching freed memory.
//
// Equality is identity (same object, or both empty); comparing with nullptr
// asks "is it gone". Refs order and hash by identity, so they work as map keys
// even after their object is destroyed.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class DeadRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Logs "Dereferenced a destroyed object ..." and throws DeadRefError.
[[noreturn]] void ThrowDeadRef(const ObjectControl* control, const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), control_(object ? object->Control() : nullptr) {}
    Ref(T& object) : ptr_(&object), control_(object.Control()) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : ptr_(other.ptr_), control_(other.control_) {}

    // The object, or nullptr when empty or destroyed.
    T* Get() const { return control_ && control_->alive ? ptr_ : nullptr; }
    bool IsAlive() const { return control_ && control_->alive; }
    // True when this Ref was never set (as opposed to set and then destroyed).
    bool IsEmpty() const { return !control_; }

    T* operator->() const {
        T* p = Get();
        if (!p) detail::ThrowDeadRef(control_.get(), typeid(T));
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return IsAlive(); }

    void Reset() {
        ptr_ = nullptr;
        control_.reset();
    }

    // A Ref to the same object as another type; empty when it is not a U.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> out;
        if (U* p = dynamic_cast<U*>(ptr_)) {
            out.ptr_ = p;
            out.control_ = control_;
        }
        return out;
    }

    // A Ref through an interface of an engine object: `object` is that object seen as a T, and
    // `control` its control block (for types that are not engine objects themselves).
    static Ref FromControl(T* object, std::shared_ptr<ObjectControl> control) {
        Ref out;
        if (object && control) {
            out.ptr_ = object;
            out.control_ = std::move(control);
        }
        return out;
    }

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }
    // Identity of the referenced object, stable after its destruction.
    const void* Identity() const { return control_.get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.control_ == b.control_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator<(const Ref& a, const Ref& b) {
        return std::less<const void*>()(a.Identity(), b.Identity());
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.Identity());
    }
};
