// Moves its object along a quadratic Bezier curve from a start to an end in a fixed time,
// stepped on game time, and reports the arrival once.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/board/model/FlightRules.h"

class CurveMove : public engine::Behaviour {
public:
    // Starts a move (replacing any running one). The middle control point is drawn at random:
    // its x bends the path sideways by curveSide, its y lies between the two ends.
    void CurveMoveAnim(engine::Vector3 start, engine::Vector3 end, float duration, int curveSide,
                       std::function<void()> onArrive);
    void Update() override;

    bool Running() const { return path_.Running(); }
    engine::Vector3 Control() const;
    int curveSide = 1;

private:
    CurvePath path_;
    std::function<void()> callback_;
};
