// Text: a string drawn with the game's fonts inside its rect, aligned,
// wrapped, and optionally shrunk to fit (best fit).
#pragma once
#include <string>

#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.f;  // canvas units
    FontFace fontStyle = FontFace::Regular;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.f;
    float lineSpacing = 1.f;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // A one-line label (a number, a short name) that never wraps and shrinks, down to minSize
    // canvas units, until it fits its rect.
    void ShrinkToFit(float minSize);

    // The lines as they are drawn now, in output pixels: the size best fit picked, the line
    // breaks and the extent. Uses the layout given, or the drawing renderer's.
    TextBlock Fitted(TextLayout& layout) const;

    void Draw(UIDrawContext& ctx) override;
    std::uint64_t ContentKey() const override;

private:
    TextStyle StyleAt(float pixelsPerUnit, ColorF tint) const;
    TextOptions OptionsAt(float pixelsPerUnit) const;
};

}  // namespace engine
