// Shorthands for building UI trees in code.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A new object with a RectTransform under `parent`.
inline GameObject& CreateUIObject(std::string name, Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(std::move(name), parent);
}

// The RectTransform of a UI object (nullptr for a plain object).
inline RectTransform* RectOf(GameObject& go) { return ComponentCast<RectTransform>(&go.transform()); }
inline RectTransform* RectOf(Component& c) { return ComponentCast<RectTransform>(&c.transform()); }

}  // namespace engine
