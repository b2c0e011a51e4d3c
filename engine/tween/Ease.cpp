/*
 * Turns a tween's linear progress into eased progress, and gives each curve a printable name.
 * EaseValue clamps the progress, settles both ends, then picks one formula. Most Out curves are
 * the In curve turned around, computed from what remains of the progress, and the InOut curves
 * join two half-size pieces at 0.5. The bounce curves share one helper. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
// The InOut halves are drawn at half height, which would halve the overshoot too; the larger
// constant brings it back to about 10% of the full range.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of one steepness, each shifted so that it touches 1 where the next begins. n is d
// squared, so the first reaches 1 at t = 1/d; the second is 0.5/d from its centre there, giving
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The ends are exact for every curve, whatever rounding the formulas do.
    if (t == 0.f || t == 1.f) return t;
    const float u = 1.f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - u * u;
        case Ease::InOutQuad:
            // The factor makes both halves meet at 0.5: 2 * 0.5^2 here, 4 * 0.5^3 for cubic and 8
            // * 0.5^4 for quart.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * u * u * u * u;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, near t = 0; the early return above supplies the exact
            // 0.
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f) : 1.f - 0.5f * std::exp2(-20.f * t + 10.f);
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.f - ((kBack + 1.f) * u * u * u - kBack * u * u);
        case Ease::InOutBack:
            if (t < 0.5f) {
                const float s = 2.f * t;
                return 0.5f * s * s * ((kBackInOut + 1.f) * s - kBackInOut);
            } else {
                // s runs from -1 to 0 here, against 0 to 1 in the first half.
                const float s = 2.f * t - 2.f;
                return 0.5f * (s * s * ((kBackInOut + 1.f) * s + kBackInOut) + 2.f);
            }
        case Ease::InElastic:
            // The phase puts the sine at -1 when t = 1, so the curve lands on 1.
            return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
        case Ease::OutElastic:
            return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            const float c = 2.f * kPi / 4.5f;
            return t < 0.5f ? -0.5f * std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)
                            : 0.5f * std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) + 1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 this is 0.5 * (1 - OutBounce(0.5)), about 0.117.
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t))
                            : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease.
    static constexpr std::string_view names[kEaseCount] = {
        "Linear",       "InQuad",    "OutQuad",    "InOutQuad",  "InCubic",   "OutCubic",  "InOutCubic",
        "InQuart",      "OutQuart",  "InOutQuart", "InSine",     "OutSine",   "InOutSine", "InExpo",
        "OutExpo",      "InOutExpo", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic",
        "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "Unknown";
}

}  // namespace engine
