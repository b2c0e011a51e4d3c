/*
 * Turns the component's settings into a style and options for the text renderer. Drawing and
 * measuring build both through StyleAt and OptionsAt, so Fitted reports the layout that Draw uses.
 * Sizes are in canvas units and are scaled to output pixels there.
 */
#include "engine/ui/Text.h"

#include <functional>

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
    // The cast relies on TextAlign listing its values in the same order as TextAnchor.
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

// Whatever changes the look of the text must be mixed in here, or a frame may be skipped as
// unchanged. Colour and placement are left out because ScreenSignature adds them.
std::uint64_t Text::ContentKey() const {
    std::uint64_t k = MixKey(0, std::hash<std::string>{}(text));
    k = MixKey(k, FloatBits(fontSize));
    // Each setting has its own bits: MiddleCenter (4) adds 1024 and wrap adds 65536.
    k = MixKey(k, static_cast<std::uint64_t>(fontStyle) | static_cast<std::uint64_t>(alignment) << 8 |
                      std::uint64_t{wrap} << 16 | std::uint64_t{resizeTextForBestFit} << 17);
    k = MixKey(k, FloatBits(resizeTextMinSize));
    return MixKey(k, FloatBits(lineSpacing));
}

}  // namespace engine
