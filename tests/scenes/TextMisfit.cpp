#include "tests/scenes/TextMisfit.h"

#include <cstdio>
#include <sstream>

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testutil {

std::string CodePoints(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(cp));
        out += buf;
    }
    return out;
}

std::string Misfit(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                   const std::string& code) {
    engine::TextStyle style;
    style.face = widget.fontStyle;
    style.size = widget.fontSize;
    style.language = code;
    engine::TextOptions options;
    options.wrap = widget.wrap;
    options.bestFit = widget.resizeTextForBestFit;
    options.minSize = widget.resizeTextMinSize;
    options.lineSpacing = widget.lineSpacing;
    // Canvas units: the fit does not depend on a scale a popup's opening tween has reached.
    const engine::Rect r = widget.rectTransform().rect();
    const engine::TextBlock b = layout.Fit(style, text, {r.width, r.height}, options);
    std::ostringstream why;
    if (const std::u32string missing = layout.MissingGlyphs(style, text); !missing.empty())
        why << "no glyph for " << CodePoints(missing);
    if (b.brokeWord) why << "a word is broken between characters; ";
    if (b.width > r.width + 0.5f || b.height > r.height + 0.5f) {
        why << b.lines.size() << " line(s) of " << b.width << " x " << b.height << " at size " << b.pixelSize
            << " in a box of " << r.width << " x " << r.height << "; ";
    }
    return why.str();
}

}  // namespace testutil
