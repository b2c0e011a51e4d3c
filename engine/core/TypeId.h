// Small integer ids for types, and what each concrete component type is.
//
// Every type looked up or attached gets an id once, from a counter. Each
// concrete component type keeps a table indexed by the ids of the types it has
// been asked about: whether it is one, and where that part of it sits. The
// table learns an answer the first time a pair is asked (one RTTI cast for the
// pair, for the life of the process); after that a lookup by type, including
// one by a base class or an interface, compares integers and adds an offset.
//
// The engine runs on the main thread; these tables are not guarded.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
}  // namespace detail

// The id of T (cv-qualifiers ignored); the same for the whole run.
template <class T>
TypeId TypeIdOf() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_same_v<Plain, T>) {
        return TypeIdOf<Plain>();
    } else {
        static const TypeId id = detail::NextTypeId();
        return id;
    }
}

// What one concrete (most derived) component type is.
class ComponentType {
public:
    // How a component reaches its part of the asked type.
    static constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNotA = kUnknown + 1;

    ComponentType(TypeId id, const std::type_info& info, bool updates, bool lateUpdates)
        : id_(id), info_(&info), updates_(updates), lateUpdates_(lateUpdates) {}
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    TypeId id() const { return id_; }
    // Whether the type has an Update or a LateUpdate of its own (the frame calls only those).
    bool updates() const { return updates_; }
    bool lateUpdates() const { return lateUpdates_; }
    // The short name log lines show ("BoardController"), worked out once.
    const std::string& ShortName() const;

    // Byte offset from the component to its part of the type `asked`, kNotA when it is none,
    // kUnknown when it has not been asked yet.
    std::int32_t OffsetTo(TypeId asked) const { return asked < offsets_.size() ? offsets_[asked] : kUnknown; }
    // Records the answer `cast` gives for `sample` (a component of this type) and returns it.
    std::int32_t Learn(TypeId asked, Component* sample, void* (*cast)(Component*)) const;

    // The components of this type that exist (dead ones too, until they are freed), in no order.
    const std::vector<Component*>& instances() const { return instances_; }
    // Engine plumbing: a component of this type was attached (returns its slot) or freed.
    int AddInstance(Component* c) const;
    // Frees the slot; returns the component moved into it (nullptr when none).
    Component* RemoveInstance(int slot) const;
    // Every type that has had a component, in the order they first had one.
    static const std::vector<const ComponentType*>& WithInstances();

private:
    TypeId id_;
    const std::type_info* info_;
    bool updates_;
    bool lateUpdates_;
    mutable std::string shortName_;
    mutable std::vector<std::int32_t> offsets_;
    mutable std::vector<Component*> instances_;
    mutable bool listed_ = false;
};

}  // namespace engine
