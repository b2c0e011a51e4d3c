// The orthographic camera the 2D game is seen through. World units: the
// screen is 2 * orthographicSize units tall, centred on the camera position,
// y up. Screen points are pixels from the bottom-left corner, y up.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera {
public:
    static Camera& main();

    float orthographicSize = 5.f;
    Vector2 position{0.f, 0.f};
    Color backgroundColor = Color::FromHex(0x1b2440);

    // Pixels per world unit at the current screen size.
    float PixelsPerUnit() const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

}  // namespace engine
