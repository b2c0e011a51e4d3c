#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& ScrollRect::View() const {
    RectTransform* v = viewport.Get();
    return v ? *v : static_cast<RectTransform&>(transform());
}

float ScrollRect::CanvasUnitsPerPixel() const {
    float s = std::fabs(View().lossyScale().y) * Camera::main().PixelsPerUnit();
    return s > 0.f ? 1.f / s : 1.f;
}

Vector2 ScrollRect::Range() const {
    if (!content) return {};
    Vector2 c = content->size(), v = View().size();
    return {std::max(0.f, c.x - v.x), std::max(0.f, c.y - v.y)};
}

// Position 0 rests the content's left / bottom edge on the viewport's; the
// content is assumed anchored at the viewport's top-left with its pivot there.
Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    Vector2 r = Range();
    Vector2 p = content->anchoredPosition();
    float x = r.x > 0 ? std::clamp(-p.x / r.x, 0.f, 1.f) : 0.f;
    float y = r.y > 0 ? std::clamp(1.f - p.y / r.y, 0.f, 1.f) : 1.f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    Vector2 r = Range();
    Vector2 p = content->anchoredPosition();
    if (horizontal) p.x = -std::clamp(n.x, 0.f, 1.f) * r.x;
    if (vertical) p.y = (1.f - std::clamp(n.y, 0.f, 1.f)) * r.y;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    Vector2 r = Range();
    Vector2 before = content->anchoredPosition();
    Vector2 p = before;
    if (horizontal) p.x = std::clamp(p.x + delta.x, -r.x, 0.f);
    if (vertical) p.y = std::clamp(p.y + delta.y, 0.f, r.y);
    // A glide that reaches an edge stops there instead of pressing on it every frame.
    if (p.x == before.x) velocity_.x = 0.f;
    if (p.y == before.y) velocity_.y = 0.f;
    if (p == before) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    movedThisFrame_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content) return;
    Vector2 before = content->anchoredPosition();
    MoveContent(e.delta * CanvasUnitsPerPixel());
    movedThisFrame_ += content->anchoredPosition() - before;
}

// The glide speed is what the finger really moved the content over the last
// frame, so a finger held still before lifting leaves the content where it is.
void ScrollRect::TakeDragVelocity() {
    float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
    velocity_ = movedThisFrame_ / dt;
    movedThisFrame_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (dragging_) return;
    StopMovement();
    // Content y grows as it moves up; a notch away from the user brings the top back into view.
    MoveContent({-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // Moves of the releasing frame count; otherwise the last full frame's speed stands.
    if (movedThisFrame_.sqrMagnitude() > 0.f) TakeDragVelocity();
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_) {
        TakeDragVelocity();
        return;
    }
    if (!inertia) return;
    if (velocity_.sqrMagnitude() < 1.f) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace engine
