// What the board, the tray and the game screen ask of the popups: the end-of-game popups, the
// booster reward popup, the daily offer and the settings. PopUpController implements it; the project
// installer binds it, so the board needs no knowledge of the popups themselves.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class IPopUpOpener {
public:
    virtual ~IPopUpOpener() = default;

    virtual void ShowFailPopUp(engine::Ref<engine::GameObject> grid, engine::Ref<engine::GameObject> boardBG,
                               const std::vector<engine::Ref<engine::GameObject>>& shapes) = 0;
    virtual void ShowWinPopUp() = 0;
    // type 0 rotate, 1 shuffle.
    virtual void ShowRewardPopUp(int type) = 0;
    virtual void HideRewardPopUp() = 0;
    // The one-a-day offer at the start of a game; whether it opens is the offer's own rule.
    virtual void ShowDailyOffer() {}
    virtual void ShowSettingPopUp() {}
    // The coin reward of a classic chest worth GameState::classicRewardExp experience; the popup
    // sends OnPopUpExpClassicClose when it closes.
    virtual void ShowClassicRewardPopUp() = 0;
};
