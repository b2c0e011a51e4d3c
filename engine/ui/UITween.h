// Tweens of UI widgets: colour, alpha and fill of a graphic, a rect's
// anchored position and size, a canvas group's alpha. Each tween targets its
// widget, so Tween::KillTarget(widget) stops it and it dies with the widget.
#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UITween {

Tween Color(Graphic& graphic, const engine::Color& to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 to, float duration);

}  // namespace engine::UITween
