#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::ShrinkToFit(float minSize) {
    wrap = false;
    resizeTextForBestFit = true;
    resizeTextMinSize = minSize;
}

TextStyle Text::StyleAt(float pixelsPerUnit, ColorF tint) const {
    TextStyle style;
    style.face = fontStyle;
    style.size = fontSize * pixelsPerUnit;
    style.color = tint;
    return style;
}

TextOptions Text::OptionsAt(float pixelsPerUnit) const {
    TextOptions o;
    o.align = static_cast<TextAlign>(static_cast<int>(alignment));
    o.wrap = wrap;
    o.bestFit = resizeTextForBestFit;
    o.minSize = resizeTextMinSize * pixelsPerUnit;
    o.lineSpacing = lineSpacing;
    return o;
}

TextBlock Text::Fitted(TextLayout& layout) const {
    const ScreenPlacement place = Place(rectTransform());
    return layout.Fit(StyleAt(place.pixelsPerUnit, ToColorF(color, 1.f)), text, {place.rect.w, place.rect.h},
                      OptionsAt(place.pixelsPerUnit));
}

void Text::Draw(UIDrawContext& ctx) {
    if (text.empty()) return;
    DrawWithOutline([&](const ScreenPlacement& place, const Color& c) {
        ColorF tint = ToColorF(c, ctx.alpha);
        if (tint.a <= 0.f) return;
        ctx.renderer.DrawText(StyleAt(place.pixelsPerUnit, tint), text, place.rect,
                              OptionsAt(place.pixelsPerUnit));
    });
}

}  // namespace engine
