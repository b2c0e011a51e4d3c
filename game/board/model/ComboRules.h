// What one placement's cleared lines show and play: no line nothing, one line the first combo
// sound only, two or more the combo banner with its picture and a louder sound.
#pragma once

struct ComboFeedback {
    bool banner = false;
    int spriteIndex = -1;  // picture of the banner, -1 when none can be shown
    int soundIndex = -1;   // combo sound, -1 for silence
    bool operator==(const ComboFeedback&) const = default;
};

// Picture lines - 2 and sound lines - 1, each clamped to its list (a list of n entries; an
// empty list gives -1), so a placement clearing more lines than the lists cover shows the last.
ComboFeedback ComboFor(int lines, int spriteCount, int soundCount);
