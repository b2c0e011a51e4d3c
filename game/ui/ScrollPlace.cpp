#include "game/ui/ScrollPlace.h"

#include "game/modes/model/ModeRules.h"

float ScrollCentring(const engine::ScrollRect& view, const engine::RectTransform& item, float fallback) {
    const engine::RectTransform* content = view.content.Get();
    const auto* viewport = dynamic_cast<const engine::RectTransform*>(&view.transform());
    if (!content || !viewport) return fallback;
    const float contentHeight = content->sizeDelta().y;
    // The item hangs from its anchor on the content, a fraction of the content's height up.
    const float anchorFromTop = contentHeight * (1.f - item.anchorMin().y);
    const float itemFromTop = anchorFromTop - item.anchoredPosition().y;
    return mode_rules::ScrollToCentre(itemFromTop, contentHeight, viewport->sizeDelta().y);
}
