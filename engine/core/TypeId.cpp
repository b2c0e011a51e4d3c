/*
 * Hands out type ids and keeps, for each concrete component type, its learned cast offsets and a
 * dense list of its instances. A type enters the shared list with its first instance and stays
 * there.
 */
#include "engine/core/TypeId.h"

#include "engine/core/TypeName.h"

namespace engine {

namespace detail {
TypeId NextTypeId() {
    static TypeId next = 0;
    return next++;
}
}  // namespace detail

const std::string& ComponentType::ShortName() const {
    if (shortName_.empty()) shortName_ = ShortTypeName(*info_);
    return shortName_;
}

std::int32_t ComponentType::Learn(TypeId asked, Component* sample, void* (*cast)(Component*)) const {
    void* part = cast(sample);
    // The offset is the same for every object of one concrete type, so a single sample answers for
    // them all.
    std::int32_t offset =
        part ? static_cast<std::int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(sample)) : kNotA;
    if (asked >= offsets_.size()) offsets_.resize(asked + 1, kUnknown);
    offsets_[asked] = offset;
    return offset;
}

namespace {
// Never freed: components may be freed after other statics at exit.
std::vector<const ComponentType*>& Listed() {
    static auto* listed = new std::vector<const ComponentType*>();
    return *listed;
}
}  // namespace

const std::vector<const ComponentType*>& ComponentType::WithInstances() {
    return Listed();
}

int ComponentType::AddInstance(Component* c) const {
    if (!listed_) {
        listed_ = true;
        Listed().push_back(this);
    }
    instances_.push_back(c);
    return static_cast<int>(instances_.size()) - 1;
}

// The last entry fills the gap: removing slot 0 of A B C leaves C B and returns C, whose slot is
// now 0. Removing slot 2 moves nothing and returns nullptr.
Component* ComponentType::RemoveInstance(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= instances_.size()) return nullptr;
    Component* moved = instances_.back();
    instances_[static_cast<size_t>(slot)] = moved;
    instances_.pop_back();
    return static_cast<size_t>(slot) < instances_.size() ? moved : nullptr;
}

}  // namespace engine
