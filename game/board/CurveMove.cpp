/*
 * Steps a CurvePath by each frame's delta time and copies the resulting point to the transform.
 * CurveMoveAnim stores the callback, draws the control point and starts the path; Update advances
 * it and hands over to the callback on arrival.
 */
#include "game/board/CurveMove.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
FlightPoint ToPoint(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}
}  // namespace

void CurveMove::CurveMoveAnim(engine::Vector3 start, engine::Vector3 end, float duration, int side,
                              std::function<void()> onArrive) {
    curveSide = side;
    callback_ = std::move(onArrive);
    // The ends are sorted because the target may lie left of the start: a move from x 5 to x 2
    // draws between 2 and 5.
    const float drawX = engine::Random::Range(std::min(end.x, start.x), std::max(end.x, start.x));
    const float drawFallback = engine::Random::Range(-1.f, 1.f);
    const float drawY = engine::Random::Range(std::min(end.y, start.y), std::max(end.y, start.y));
    path_.Start(ToPoint(start), CurveControlPoint(curveSide, drawX, drawFallback, drawY), ToPoint(end),
                duration);
    transform().SetPosition(start);
    // A move without duration lands now rather than a frame later.
    if (!(duration > 0.f)) Update();
}

void CurveMove::Update() {
    if (!path_.Running()) return;
    bool arrived = false;
    const FlightPoint p = path_.Step(engine::Time::deltaTime(), arrived);
    transform().SetPosition({p.x, p.y, p.z});
    if (arrived) {
        // The callback may start a new move: take it out first.
        std::function<void()> callback = std::move(callback_);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        callback_ = nullptr;
        if (callback) callback();
    }
}

engine::Vector3 CurveMove::Control() const {
    const FlightPoint& c = path_.Control();
    return {c.x, c.y, c.z};
}
