/*
 * Converts between screen pixels and world units around the screen's centre, flattening z to 0.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Screen.h"

namespace engine {

Camera& Camera::main() {
    static Camera camera;
    return camera;
}

float Camera::PixelsPerUnit() const {
    // A screen 1920 pixels high with size 5 gives 1920 / 10 = 192 pixels per unit.
    return static_cast<float>(Screen::height()) / (2.f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    float ppu = PixelsPerUnit();
    return {(s.x - Screen::width() * 0.5f) / ppu + position.x, (s.y - Screen::height() * 0.5f) / ppu + position.y,
            0.f};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
    float ppu = PixelsPerUnit();
    return {(w.x - position.x) * ppu + Screen::width() * 0.5f, (w.y - position.y) * ppu + Screen::height() * 0.5f,
            0.f};
}

}  // namespace engine
