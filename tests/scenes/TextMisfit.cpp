/*
 * Measures a text against its widget twice over: whether the laid-out words fit the box, and
 * whether a picture drawn later lies on them. Both questions go through the same layout call with
 * the widget's own settings, so they judge the same lines. Fit is compared in the widget's local
 * units, while cover is compared in world units, where boxes of different parents can meet. Both
 * answer with a message, and an empty string means no complaint.
 */
#include "tests/scenes/TextMisfit.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/render/TextLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testutil {

std::string CodePoints(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        char buf[16];
        // At least four hex digits, more when needed: "A" gives "U+0041 " and a code point above
        // FFFF gives five or six. The buffer holds even eight digits.
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(cp));
        out += buf;
    }
    return out;
}

namespace {

engine::TextStyle StyleOf(const engine::Text& widget, const std::string& code) {
    engine::TextStyle style;
    style.face = widget.fontStyle;
    style.size = widget.fontSize;
    style.language = code;
    return style;
}

// The words as the widget lays them out, in canvas units: the fit does not depend on a scale a
// popup's opening tween has reached.
engine::TextBlock Lay(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                      const std::string& code) {
    const engine::TextStyle style = StyleOf(widget, code);
    engine::TextOptions options;
    options.wrap = widget.wrap;
    options.bestFit = widget.resizeTextForBestFit;
    options.minSize = widget.resizeTextMinSize;
    options.lineSpacing = widget.lineSpacing;
    const engine::Rect r = widget.rectTransform().rect();
    return layout.Fit(style, text, {r.width, r.height}, options);
}

struct Box {
    float left, bottom, right, top;
    float slack = 0;  // one canvas unit in world units: touching edges do not cover
    // Only the slack of the box it is called on counts. With slack 1 and a right edge at 100, a
    // box starting at 99.5 does not overlap, but one starting at 98 does.
    bool Overlaps(const Box& o) const {
        return left < o.right - slack && o.left < right - slack && bottom < o.top - slack && o.bottom < top - slack;
    }
};

Box WorldBox(const engine::RectTransform& rt) {
    engine::Vector3 c[4];
    rt.GetWorldCorners(c);
    // Starts from one corner and grows over all four, so a turned or mirrored widget still gets an
    // upright box with left below right.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vector3& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// Where the laid-out words sit inside the widget's world box, by its alignment.
Box WordsBox(const engine::Text& widget, const engine::TextBlock& block) {
    const Box all = WorldBox(widget.rectTransform());
    const engine::Rect local = widget.rectTransform().rect();
    // World units per canvas unit; a widget of no width takes 1 to avoid dividing by zero.
    const float sx = local.width > 0 ? (all.right - all.left) / local.width : 1.f;
    const float sy = local.height > 0 ? (all.top - all.bottom) / local.height : 1.f;
    // Words that run past the box count only up to its size; the overrun itself is for Misfit to
    // report.
    const float w = std::min(block.width, local.width) * sx;
    const float h = std::min(block.height, local.height) * sy;
    const int a = static_cast<int>(widget.alignment);
    // The nine alignments run row by row: 5 gives column 2 and row 1, which is right and middle.
    const int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
    Box b{};
    b.left = column == 0 ? all.left : column == 1 ? (all.left + all.right - w) / 2 : all.right - w;
    b.right = b.left + w;
    // World y points up. In a box from 0 to 100, words 40 high and set in the middle get a top of
    // 70 and a bottom of 30.
    b.top = row == 0 ? all.top : row == 1 ? (all.top + all.bottom + h) / 2 : all.bottom + h;
    b.bottom = b.top - h;
    b.slack = sx;
    return b;
}

std::string Cover(const engine::Transform& t, const Box& words) {
    const engine::GameObject& go = t.gameObject();
    // An inactive object hides its whole branch, so its children are not searched.
    if (!go.activeSelf()) return "";
    // A disabled or almost transparent picture covers nothing itself, but its children are still
    // looked at.
    if (const auto* image = go.GetComponent<engine::Image>();
        image && image->enabled() && image->color.a > 0.05f) {
        if (const auto* rt = dynamic_cast<const engine::RectTransform*>(&t); rt && words.Overlaps(WorldBox(*rt)))
            return go.name();
    }
    for (const engine::Transform* child : t.children())
        if (std::string found = Cover(*child, words); !found.empty()) return go.name() + "/" + found;
    return "";
}

}  // namespace

std::string CoveredBy(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                      const std::string& code) {
    if (text.empty()) return "";
    const Box words = WordsBox(widget, Lay(layout, widget, text, code));
    const engine::Transform& self = widget.transform();
    const engine::Transform* parent = self.parent();
    if (!parent) return "";
    // Siblings are drawn in order, so the search starts just after the text. The first cover found
    // is returned.
    for (int i = self.GetSiblingIndex() + 1; i < parent->childCount(); ++i)
        if (std::string found = Cover(*parent->GetChild(i), words); !found.empty()) return found;
    return "";
}

std::string Misfit(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                   const std::string& code) {
    const engine::TextStyle style = StyleOf(widget, code);
    const engine::Rect r = widget.rectTransform().rect();
    const engine::TextBlock b = Lay(layout, widget, text, code);
    std::ostringstream why;
    if (const std::u32string missing = layout.MissingGlyphs(style, text); !missing.empty())
        why << "no glyph for " << CodePoints(missing);
    if (b.brokeWord) why << "a word is broken between characters; ";
    // Half a unit of tolerance keeps rounding from counting as a misfit: in a box 120 wide, 120.5
    // passes and 121 fails.
    if (b.width > r.width + 0.5f || b.height > r.height + 0.5f) {
        why << b.lines.size() << " line(s) of " << b.width << " x " << b.height << " at size " << b.pixelSize
            << " in a box of " << r.width << " x " << r.height << "; ";
    }
    return why.str();
}

}  // namespace testutil
