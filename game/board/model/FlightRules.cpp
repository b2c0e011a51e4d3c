/*
 * Works out where a flying thing is on its curve and when the copies of a burst set off. CurvePath
 * keeps the points and clock of one move: Start sets them, and each Step adds the frame time and
 * blends the points anew.
 */
#include "game/board/model/FlightRules.h"

#include <algorithm>
#include <cmath>

namespace {
FlightPoint Lerp(const FlightPoint& a, const FlightPoint& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

FlightPoint BezierPoint(const FlightPoint& start, const FlightPoint& control, const FlightPoint& end,
                        float t) {
    const FlightPoint a = Lerp(start, control, t);
    const FlightPoint b = Lerp(control, end, t);
    return Lerp(a, b, t);
}

FlightPoint CurveControlPoint(int curveSide, float drawX, float drawFallback, float drawY) {
    const float side = static_cast<float>(curveSide);
    float x = -2.f * side * drawX;
    // With side 1, a drawX of 0.5 gives x = -1; only an exact 0 turns to the second draw.
    if (x == 0.f) x = 2.f * side * drawFallback;
    return {x, drawY, 0.f};
}

void CurvePath::Start(FlightPoint start, FlightPoint control, FlightPoint end, float duration) {
    start_ = start;
    control_ = control;
    end_ = end;
    duration_ = duration;
    elapsed_ = 0.f;
    running_ = true;
}

FlightPoint CurvePath::Step(float dt, bool& arrived) {
    arrived = false;
    if (!running_) return end_;
    elapsed_ += std::max(0.f, dt);
    // Written as a negation so that a NaN duration also lands at once. Elapsed time equal to the
    // duration already gives the end point, but arrival is reported only by a later step that
    // passes it.
    if (!(duration_ > 0.f) || elapsed_ > duration_) {
        running_ = false;
        elapsed_ = 0.f;
        arrived = true;
        return end_;
    }
    return BezierPoint(start_, control_, end_, elapsed_ / duration_);
}

float BurstStep(float count) {
    if (!(count > 0.f) || !std::isfinite(count)) return 0.f;
    const float inverse = 1.f / count;
    if (inverse < 0.01f) return 0.005f;
    return std::min(inverse, 1.f) * 0.5f;
}

std::vector<float> BurstLaunchTimes(float count) {
    std::vector<float> times;
    if (!(count > 0.f) || !std::isfinite(count)) return times;
    const float step = BurstStep(count);
    // The cap comes before the cast because a huge count would not fit an int. A count of 2.5
    // gives three launches, at 0, 0.2 and 0.4.
    const int launches = static_cast<int>(std::min(std::ceil(count), static_cast<float>(kMaxBurstLaunches)));
    times.reserve(static_cast<size_t>(launches));
    for (int i = 0; i < launches; ++i) times.push_back(step * static_cast<float>(i));
    return times;
}
