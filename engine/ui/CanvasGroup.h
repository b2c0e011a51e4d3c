// CanvasGroup: fades a whole subtree and decides whether it takes input.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one do not affect it.
    bool ignoreParentGroups = false;
};

// Mask: clips the children to this object's rect (axis-aligned).
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
