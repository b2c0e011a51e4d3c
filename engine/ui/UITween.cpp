/*
 * Builds each tween from a getter and a setter that share one Ref to the widget. The lambdas
 * outlive the call that made them, so they hold this handle instead of the reference parameter and
 * test it each time they run. Once the widget is gone, the getter yields a default value and the
 * setter does nothing. The same handle then goes to SetTarget.
 */
#include "engine/ui/UITween.h"

namespace engine::UITween {

Tween Color(Graphic& graphic, const engine::Color& to, float duration) {
    Ref<Graphic> g(&graphic);
    return Tween::To<engine::Color>([g] { return g ? g->color : engine::Color(); },
                                    [g](const engine::Color& c) {
                                        if (g) g->color = c;
                                    },
                                    to, duration)
        .SetTarget(g);
}

// Tweens the whole colour through Tween::Fade, because a graphic keeps its alpha inside color; the
// CanvasGroup overload has a separate alpha and tweens a plain float.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> g(&graphic);
    return Tween::Fade([g] { return g ? g->color : engine::Color(); },
                       [g](const engine::Color& c) {
                           if (g) g->color = c;
                       },
                       alpha, duration)
        .SetTarget(g);
}

Tween Fill(Image& image, float amount, float duration) {
    Ref<Image> img(&image);
    return Tween::To<float>([img] { return img ? img->fillAmount : 0.f; },
                            [img](const float& v) {
                                // Steps go through SetFillAmount rather than the field, so
                                // whatever that setter does on a change happens during the tween
                                // too.
                                if (img) img->SetFillAmount(v);
                            },
                            amount, duration)
        .SetTarget(img);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> cg(&group);
    return Tween::To<float>([cg] { return cg ? cg->alpha : 0.f; },
                            [cg](const float& v) {
                                if (cg) cg->alpha = v;
                            },
                            alpha, duration)
        .SetTarget(cg);
}

// `to` ends up in SetAnchoredPosition, so it is an anchored position, not a world point.
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    Ref<RectTransform> rt(&rect);
    return Tween::To<Vector2>([rt] { return rt ? rt->anchoredPosition() : Vector2{}; },
                              [rt](const Vector2& v) {
                                  if (rt) rt->SetAnchoredPosition(v);
                              },
                              to, duration)
        .SetTarget(rt);
}

Tween SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    Ref<RectTransform> rt(&rect);
    return Tween::To<Vector2>([rt] { return rt ? rt->sizeDelta() : Vector2{}; },
                              [rt](const Vector2& v) {
                                  if (rt) rt->SetSizeDelta(v);
                              },
                              to, duration)
        .SetTarget(rt);
}

}  // namespace engine::UITween
