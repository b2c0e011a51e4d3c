// What the board and the tray ask of the popups: the end-of-game popups and the booster reward
// popup. PopUpController implements it; the project installer binds it, so the board needs no
// knowledge of the popups themselves.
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
    // The coin reward of a classic chest worth GameState::classicRewardExp experience; the popup
    // sends OnPopUpExpClassicClose when it closes.
    virtual void ShowClassicRewardPopUp() = 0;
};
