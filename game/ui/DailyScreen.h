// The daily challenge's screen: the month calendar; for now its title and the way into today's game.
#pragma once
#include "game/ui/ScreenBase.h"

class DailyScreen : public ScreenBase {
public:
    DailyScreen() { screen = ScreenId::DailyScreen; }
    // Refreshes the balance, then shows as every screen does.
    void ShowScreen(std::function<void()> onComplete = {}) override {
        LoadUI();
        ScreenBase::ShowScreen(std::move(onComplete));
    }
};
