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
    std::int32_t offset =
        part ? static_cast<std::int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(sample)) : kNotA;
    if (asked >= offsets_.size()) offsets_.resize(asked + 1, kUnknown);
    offsets_[asked] = offset;
    return offset;
}

}  // namespace engine
