// ScrollRect: drags its content inside a viewport, keeps it in bounds, and
// glides on after release with inertia. The normalised position is 0..1 per
// axis (0 = left / bottom).
#pragma once
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rect when unset or destroyed
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 120.f;  // canvas units per wheel notch
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // A wheel turned away from the user shows what lies above (the content moves down).
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // How far the content may move from its rest position, per axis (canvas units).
    Vector2 Range() const;
    RectTransform& View() const;
    void MoveContent(Vector2 delta);
    float CanvasUnitsPerPixel() const;
    void TakeDragVelocity();

    bool dragging_ = false;
    Vector2 velocity_{};
    Vector2 movedThisFrame_{};  // content movement by drags since the last LateUpdate
};

}  // namespace engine
