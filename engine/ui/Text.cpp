#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Draw(UIDrawContext& ctx) {
    if (text.empty()) return;
    DrawWithOutline([&](const ScreenPlacement& place, const Color& c) {
        ColorF tint = ToColorF(c, ctx.alpha);
        if (tint.a <= 0.f) return;
        TextStyle style;
        style.face = fontStyle;
        style.size = fontSize * place.pixelsPerUnit;
        style.color = tint;
        TextOptions o;
        o.align = static_cast<TextAlign>(static_cast<int>(alignment));
        o.wrap = wrap;
        o.bestFit = resizeTextForBestFit;
        o.minSize = resizeTextMinSize * place.pixelsPerUnit;
        o.lineSpacing = lineSpacing;
        ctx.renderer.DrawText(style, text, place.rect, o);
    });
}

}  // namespace engine
