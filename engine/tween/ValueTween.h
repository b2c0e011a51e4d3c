// A tween of one value reached through a getter and a setter: the start is
// read when the delay has passed, and each frame the setter gets the value
// between start and end at the eased progress. Floats, ints, vectors,
// colours and texts are supported.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Interpolation per value type; unclamped so Back and Elastic can overshoot.
template <class T>
struct TweenLerp;

template <>
struct TweenLerp<float> {
    static float At(float a, float b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<double> {
    static double At(double a, double b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<int> {
    static int At(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
};
template <>
struct TweenLerp<Vector2> {
    static Vector2 At(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
};
template <>
struct TweenLerp<Vector3> {
    static Vector3 At(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
};
template <>
struct TweenLerp<Color> {
    static Color At(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
};

template <class T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

    // The end is added to the start value read when the tween starts.
    void SetRelative(bool relative) override { relative_ = relative; }
    // Called with (start, end) when the start is read; may adjust the end (the shortest turn of a rotation).
    std::function<void(const T& start, T& end)> adjust;

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Startup() override {
        if (getter_) start_ = getter_();
        if constexpr (!std::is_same_v<T, std::string>) {
            if (relative_) end_ = start_ + end_;
        }
        if (adjust) adjust(start_, end_);
    }

    void ApplyCycle(int cycle, double cyclePosition) override {
        if (setter_) setter_(TweenLerp<T>::At(start_, end_, Progress(cycle, cyclePosition)));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool relative_ = false;
};

// A text tween: see TextTween.h for how the characters change.
class TextValueTween : public TweenCore {
public:
    TextValueTween(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                   std::string end, bool richText)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)), richText_(richText) {}

protected:
    void Startup() override {
        if (getter_) start_ = getter_();
    }
    void ApplyCycle(int cycle, double cyclePosition) override {
        if (setter_) setter_(TextAt(start_, end_, Progress(cycle, cyclePosition), richText_));
    }

private:
    std::function<std::string()> getter_;
    std::function<void(const std::string&)> setter_;
    std::string start_;
    std::string end_;
    bool richText_;
};

// A tween that changes nothing itself: a delayed call, or a plain value handed to a callback.
class EmptyTween : public TweenCore {
protected:
    void ApplyCycle(int, double) override {}
};

}  // namespace engine
