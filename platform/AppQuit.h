// Ends the run as the window's close button does. Tests replace the way out.
#pragma once
#include <functional>

namespace platform {

// Asks the frame loop to stop after this frame.
void RequestAppQuit();
// A test's own way out instead; empty restores the default.
void SetAppQuitHandler(std::function<void()> handler);

}  // namespace platform
