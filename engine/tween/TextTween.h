// How a text changes as it tweens from one string to another: its length
// moves evenly from the old length to the new, and the new text is typed over
// the old one from the front, so tweening to "" wipes the text from its end
// and tweening from "" types it. Characters are counted as UTF-8 code
// points, and with rich text a markup tag such as <color=#fff> counts as no
// character and is never cut in half.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The text shown at progress p (0..1) of a tween from `from` to `to`.
std::string TextAt(std::string_view from, std::string_view to, float p, bool richText);

// Number of visible characters (code points, tags excluded with rich text).
size_t VisibleLength(std::string_view text, bool richText);

// The first `count` visible characters with every tag before the next one.
std::string VisiblePrefix(std::string_view text, size_t count, bool richText);

}  // namespace engine
