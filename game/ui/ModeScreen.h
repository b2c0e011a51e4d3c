// The level modes' screen: the modes to choose from and the journey; for now its title and the way on to the
// level map.
#pragma once
#include "game/ui/ScreenBase.h"

class ModeScreen : public ScreenBase {
public:
    ModeScreen() { screen = ScreenId::ModeScreen; }
    // Refreshes the balance, then shows as every screen does.
    void ShowScreen(std::function<void()> onComplete = {}) override {
        LoadUI();
        ScreenBase::ShowScreen(std::move(onComplete));
    }
};
