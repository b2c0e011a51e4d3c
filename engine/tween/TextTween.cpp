#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; a stray
// continuation byte counts as one so broken text still makes progress.
size_t CodePointBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Bytes of the tag at `i`, or 0 when no complete tag starts there.
size_t TagBytes(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos || close == i + 1) return 0;
    // A '<' inside the candidate means the first one was a plain character.
    if (text.find('<', i + 1) < close) return 0;
    return close - i + 1;
}

// Walks the text: calls visit(offset, bytes, visible) per unit.
template <class Visit>
void Walk(std::string_view text, bool richText, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t tag = richText ? TagBytes(text, i) : 0;
        if (tag > 0) {
            if (!visit(i, tag, false)) return;
            i += tag;
            continue;
        }
        const size_t n = std::min(CodePointBytes(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!visit(i, n, true)) return;
        i += n;
    }
}

}  // namespace

size_t VisibleLength(std::string_view text, bool richText) {
    size_t count = 0;
    Walk(text, richText, [&](size_t, size_t, bool visible) {
        count += visible;
        return true;
    });
    return count;
}

std::string VisiblePrefix(std::string_view text, size_t count, bool richText) {
    size_t end = 0;
    size_t seen = 0;
    Walk(text, richText, [&](size_t offset, size_t bytes, bool visible) {
        if (visible && seen == count) return false;
        seen += visible;
        end = offset + bytes;
        return true;
    });
    return std::string(text.substr(0, end));
}

namespace {

// The visible characters from index `first` on, with the tags among them.
std::string VisibleSuffix(std::string_view text, size_t first, bool richText) {
    if (first == 0) return std::string(text);  // keeps its leading tags
    size_t begin = text.size();
    size_t seen = 0;
    Walk(text, richText, [&](size_t offset, size_t, bool visible) {
        if (visible) {
            if (seen == first) {
                begin = offset;
                return false;
            }
            ++seen;
        }
        return true;
    });
    return std::string(text.substr(begin));
}

}  // namespace

std::string TextAt(std::string_view from, std::string_view to, float p, bool richText) {
    p = std::clamp(p, 0.f, 1.f);
    if (p >= 1.f) return std::string(to);
    if (p <= 0.f) return std::string(from);
    const size_t toLength = VisibleLength(to, richText);
    const size_t fromLength = VisibleLength(from, richText);
    // The shown length moves evenly from the old length to the new one; the
    // new text fills it from the front, what is left of it shows the old text.
    const auto shown =
        static_cast<size_t>(std::lround(fromLength + (static_cast<double>(toLength) - fromLength) * p));
    const auto typed = std::min(shown, static_cast<size_t>(std::lround(static_cast<double>(toLength) * p)));
    std::string out = VisiblePrefix(to, typed, richText);
    if (shown > typed) out += VisibleSuffix(VisiblePrefix(from, shown, richText), typed, richText);
    return out;
}

}  // namespace engine
