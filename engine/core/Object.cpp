#include "engine/core/Object.h"

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
int nextInstanceId = 1;
// Starts above the zero that an empty search cache holds.
std::uint64_t treeVersion = 1;
}  // namespace

std::uint64_t ObjectTreeVersion() {
    return treeVersion;
}
void ObjectTreeChanged() {
    ++treeVersion;
    ScreenDirty::Mark();
}

Object::Object(std::string name) : control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
    control_->instanceId = nextInstanceId++;
    control_->name = std::move(name);
}

Object::~Object() {
    // Handles may outlive the object; they must never reach freed memory.
    control_->alive = false;
    control_->object = nullptr;
    ObjectTreeChanged();
}

namespace detail {
void ThrowDeadRef(const ObjectControl* control, const std::type_info& type) {
    std::string message = "Dereferenced a destroyed object ";
    if (control) {
        message += "'" + control->name + "' (" + ShortTypeName(type) + ")";
    } else {
        message += "(empty reference to " + ShortTypeName(type) + ")";
    }
    Log::Error(message);
    throw DeadRefError(message);
}
}  // namespace detail

}  // namespace engine
