// How a piece of text looks and is laid out.
#pragma once
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

enum class FontFace { Regular, Bold, Icon };

struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 32.0f;  // em size in output pixels
    ColorF color{1, 1, 1, 1};
    // Picks the CJK face ("ja", "ko", "zh-TW"...); empty means the font library's current language.
    std::string language;
};

struct TextOptions {
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;
    // Shrinks the size, down to minSize, until the text fits its box.
    bool bestFit = false;
    float minSize = 10.0f;
    float lineSpacing = 1.0f;
};

}  // namespace engine
