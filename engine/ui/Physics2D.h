// 2-D colliders for point queries: a BoxCollider2D follows its RectTransform's
// rect (or an explicit size around its position). Physics2D::Raycast with a
// zero direction returns the collider under the origin point.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Behaviour {
public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    // World-space size when not zero; otherwise the RectTransform's rect.
    Vector2 size{0.f, 0.f};
    Vector2 offset{0.f, 0.f};

    bool OverlapPoint(Vector2 world) const;
    static const std::vector<BoxCollider2D*>& All();
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The first active collider hit by a ray from `origin`; with a zero
    // direction, the one that contains the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 100.f);
    static BoxCollider2D* OverlapPoint(Vector2 world);
};

}  // namespace engine
