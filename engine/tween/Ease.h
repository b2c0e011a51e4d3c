// Easing curves: map a tween's linear progress 0..1 to the eased progress.
// Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot between.
#pragma once
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress at t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

// "Linear", "OutBack", ...; for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
