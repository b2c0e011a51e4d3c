// The home screen: the coin balance, the way into the level modes, settings and shop.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/ScreenBase.h"

class MainScreen : public ScreenBase {
public:
    MainScreen() { screen = ScreenId::HomeScreen; }
    // Refreshes the balance, then shows as every screen does.
    void ShowScreen(std::function<void()> onComplete = {}) override;
    // The balance without separators, as the daily reward's coins land.
    void UpdateCoinUI();

    // Set in the scene; not used by the code.
    engine::Ref<engine::Transform> tfmShopBtn;
};
