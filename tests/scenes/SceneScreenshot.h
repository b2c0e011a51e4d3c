// Draws the current scene off-screen (SDL's software renderer, as a window without a GPU shows it) and
// compares it with a committed reference PNG; TESSERA_UPDATE_REFERENCES=1 rewrites the reference instead.
#pragma once
#include <string>

namespace testutil {
// Empty when the frame matches; otherwise why not (and the frame is saved beside the reference as
// .actual.png).
std::string CompareWithReference(const std::string& name, int width, int height, int channelTolerance = 24,
                                 double maxDifferingFraction = 0.01);
// With TESSERA_SHOTS_DIR set, draws the current scene off-screen into <dir>/<name>.png, for a
// person to look at; does nothing otherwise.
void SaveShot(const std::string& name, int width = 1080, int height = 1920);
}  // namespace testutil
