// Text: a string drawn with the game's fonts inside its rect, aligned,
// wrapped, and optionally shrunk to fit (best fit).
#pragma once
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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

    void Draw(UIDrawContext& ctx) override;
};

}  // namespace engine
