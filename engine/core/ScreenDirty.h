// Whether anything that can show on screen changed since the host last drew.
// Setters that move, show, hide, make or destroy objects mark it; a host that
// draws only when something changed (a window with nothing moving) reads it
// and clears it after drawing. Headless runs and tests never need to look.
#pragma once

namespace engine {

class ScreenDirty {
public:
    static void Mark() { marked_ = true; }
    static bool IsMarked() { return marked_; }
    static void Clear() { marked_ = false; }

private:
    static inline bool marked_ = true;
};

}  // namespace engine
