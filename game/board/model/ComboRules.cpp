/*
 * Maps a line count to banner, picture and sound indexes.
 */
#include "game/board/model/ComboRules.h"

#include <algorithm>

namespace {
int Clamped(int index, int count) {
    // An empty list must leave early, as std::clamp needs its upper bound not below its lower one.
    if (count <= 0) return -1;
    return std::clamp(index, 0, count - 1);
}
}  // namespace

ComboFeedback ComboFor(int lines, int spriteCount, int soundCount) {
    ComboFeedback feedback;
    if (lines <= 0) return feedback;
    if (lines == 1) {
        feedback.soundIndex = Clamped(0, soundCount);
        return feedback;
    }
    feedback.banner = true;
    // Five lines with three pictures give 3, clamped to 2.
    feedback.spriteIndex = Clamped(lines - 2, spriteCount);
    feedback.soundIndex = Clamped(lines - 1, soundCount);
    return feedback;
}
