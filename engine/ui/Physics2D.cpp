/*
 * Answers which collider lies under a point or along a ray, using a registry that colliders join
 * on construction and leave on destruction. Rays are sampled as a series of point queries. Where
 * colliders overlap, the one created first wins, whatever the drawing order.
 */
#include "engine/ui/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<BoxCollider2D*>& Registry() {
    static std::vector<BoxCollider2D*> all;
    return all;
}
}  // namespace

BoxCollider2D::BoxCollider2D() { Registry().push_back(this); }
BoxCollider2D::~BoxCollider2D() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}
const std::vector<BoxCollider2D*>& BoxCollider2D::All() { return Registry(); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Moving the point back by the offset equals moving the rect forward. Without a RectTransform
    // the zero-sized box below matches only its exact centre.
    if (size.x == 0.f && size.y == 0.f) {
        if (auto* rt = ComponentCast<RectTransform>(&transform())) return rt->ContainsWorldPoint(world - offset);
    }
    Vector3 p = transform().position();
    Vector2 c{p.x + offset.x, p.y + offset.y};
    // An explicit box stays axis-aligned and ignores the transform's rotation and scale; its edges
    // count as inside.
    return std::fabs(world.x - c.x) <= size.x * 0.5f && std::fabs(world.y - c.y) <= size.y * 0.5f;
}

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    for (BoxCollider2D* c : Registry())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->OverlapPoint(world)) return c;
    return nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D hit;
    if (direction.sqrMagnitude() == 0.f) {
        hit.collider = OverlapPoint(origin);
        return hit;
    }
    // March along the ray in small steps; the game only casts short rays.
    Vector2 d = direction.normalized();
    // A miss over the default distance of 100 costs about 5000 point queries, each of which walks
    // the registry.
    const float step = 0.02f;
    for (float t = 0.f; t <= distance; t += step) {
        if (auto* c = OverlapPoint(origin + d * t)) {
            hit.collider = c;
            return hit;
        }
    }
    return hit;
}

}  // namespace engine
