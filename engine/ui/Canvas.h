// Canvas: the root of a tree of UI elements, drawn in sort order (higher on
// top). A root canvas sizes itself to the screen through its CanvasScaler:
// the reference resolution always fits inside the screen (the scale factor is
// the smaller of the two ratios), so wider screens get wider canvases.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    // A nested canvas draws with its own sort order instead of inside its parent's.
    bool overrideSorting = false;

    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    // Reference units per screen pixel inverse: screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }

    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& All();
    // Root canvases and overriding nested ones, in drawing order.
    static std::vector<Canvas*> DrawOrder();

    // Sizes and places a root canvas for the current screen.
    void FitToScreen();

    // A canvas that (re)appears is laid out before it is drawn.
    void OnEnable() override;

private:
    float scaleFactor_ = 1.f;
    int creationIndex_ = 0;
};

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080.f, 1920.f};
};

}  // namespace engine
