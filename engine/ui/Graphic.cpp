/*
 * Converts the world placement of a RectTransform into a rect in output pixels, for graphics to
 * draw into.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

ScreenPlacement Graphic::Place(const RectTransform& rt) {
    Rect r = rt.rect();
    // Only the centre goes through the full matrix; the rect is rebuilt around it unrotated, and
    // the absolute scales keep its size positive when an object is mirrored.
    Vector2 center = rt.localToWorldMatrix().MultiplyPoint(r.center());
    Vector3 scale = rt.lossyScale();
    Camera& cam = Camera::main();
    float ppu = cam.PixelsPerUnit();
    Vector3 s = cam.WorldToScreenPoint({center.x, center.y, 0.f});
    float w = r.width * std::fabs(scale.x) * ppu;
    float h = r.height * std::fabs(scale.y) * ppu;
    float cy = static_cast<float>(Screen::height()) - s.y;
    ScreenPlacement out;
    out.rect = RectF{s.x - w * 0.5f, cy - h * 0.5f, w, h};
    out.rotation = rt.rotation();
    out.pixelsPerUnit = std::fabs(scale.y) * ppu;
    return out;
}

}  // namespace engine
