// The daily screen's content, built on the panel the home scene made for it.
#pragma once
#include <functional>

#include "engine/core/Transform.h"

class DailyScreen;

namespace scenes {

struct DailyLayout {
    float titleY;
    float topBarY;
    float left;  // the canvas's left edge
};

// `onPlay` starts the chosen day's game.
void BuildDailyScreen(DailyScreen& screen, engine::Transform& panel, const DailyLayout& layout,
                      std::function<void()> onPlay);

// The full-screen picture of a month's gem just earned, above every screen and the bottom menu of
// `canvasRoot`; hidden until the daily screen shows it.
void BuildDailyGemPicture(DailyScreen& screen, engine::Transform& canvasRoot);

}  // namespace scenes
