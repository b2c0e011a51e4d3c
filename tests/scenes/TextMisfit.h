// Whether a localised text fits its widget, as the scene tests check it.
#pragma once
#include <string>

namespace engine {
class Text;
class TextLayout;
}  // namespace engine

namespace testutil {
// Why `text` does not fit a widget of this size and settings in the language's font (a character
// with no glyph, a word broken between characters, lines past the box); "" when it does.
std::string Misfit(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                   const std::string& code);
// The widget that covers the words of `text` as laid out in `widget`: a visible picture drawn after
// the text (a later sibling, or inside one) whose rect overlaps the words; "" when none does.
std::string CoveredBy(engine::TextLayout& layout, const engine::Text& widget, const std::string& text,
                      const std::string& code);
// The code points, as "U+XXXX " each, for a message.
std::string CodePoints(const std::u32string& s);
}  // namespace testutil
