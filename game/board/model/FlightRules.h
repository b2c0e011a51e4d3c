// The paths of flying things: a quadratic Bezier from a start to an end through a random middle
// control point, stepped frame by frame, and the launch times of a burst of copies.
#pragma once
#include <vector>

struct FlightPoint {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    bool operator==(const FlightPoint&) const = default;
};

// The point at t of the quadratic Bezier (start, control, end), t in [0, 1].
FlightPoint BezierPoint(const FlightPoint& start, const FlightPoint& control, const FlightPoint& end,
                        float t);

// The middle control point. `drawX` is the random draw between end.x and start.x, `drawFallback`
// the one in [-1, 1] used when the first gives exactly 0, `drawY` the one between end.y and
// start.y: x = -2 * side * drawX (or 2 * side * drawFallback), y = drawY, z = 0.
FlightPoint CurveControlPoint(int curveSide, float drawX, float drawFallback, float drawY);

// One move along the curve, advanced by frame times. A move whose duration is 0 or less lands at
// once on its first step; a step past the end lands exactly on the end, once.
class CurvePath {
public:
    void Start(FlightPoint start, FlightPoint control, FlightPoint end, float duration);
    // Advances by dt and answers the position; `arrived` is true on the one step that lands.
    FlightPoint Step(float dt, bool& arrived);
    bool Running() const { return running_; }
    float Elapsed() const { return elapsed_; }
    const FlightPoint& Control() const { return control_; }

private:
    FlightPoint start_, control_, end_;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool running_ = false;
};

// A burst never launches more copies than this, whatever count it is asked for.
inline constexpr int kMaxBurstLaunches = 500;

// The step between launches of a burst of `count`: 0.005 s when 1 / count < 0.01, else
// min(1 / count, 1) * 0.5 s.
float BurstStep(float count);
// The launch times of a burst: ceil(count) launches one step apart from 0; none when count <= 0
// or not finite; at most kMaxBurstLaunches.
std::vector<float> BurstLaunchTimes(float count);
