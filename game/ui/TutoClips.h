// The goal tutorials' looping clips: short scripted scenes drawn by code on a small board (a hand
// drags a piece into a row, the row clears, gems fly to their goal), one per goal kind, indexed
// by MissionType. The same script draws in the window and in headless screenshots.
#pragma once
#include <vector>

#include "engine/ui/Effects.h"

namespace tutoclips {

// One loop of every clip, in seconds.
inline constexpr float kClipSeconds = 3.2f;

// The eight clips, by MissionType value (COLLECT_GEM first).
std::vector<engine::VideoClip> MakeTutoClips();

}  // namespace tutoclips
