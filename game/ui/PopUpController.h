// Opens the game's popups. The fail popup is a real "No more moves" panel whose button starts a
// fresh classic game; the others are the minimal form for now.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/board/IPopUpOpener.h"

class PopUpController : public engine::Behaviour, public IPopUpOpener {
public:
    void ShowFailPopUp(engine::Ref<engine::GameObject> grid, engine::Ref<engine::GameObject> boardBG,
                       const std::vector<engine::Ref<engine::GameObject>>& shapes) override;
    void ShowWinPopUp() override;
    void ShowDailyOffer() override;
    // type 0 rotate, 1 shuffle.
    void ShowRewardPopUp(int type) override;
    void HideRewardPopUp() override;
    // For now: grants the chest's coins and closes a second later.
    void ShowClassicRewardPopUp() override;
    // The fail popup's button: a new classic game in the gameplay scene.
    void OnPlayAgain();

    bool IsFailShown() const;
    bool IsWinShown() const;

    // Set in the scene.
    engine::Ref<engine::GameObject> failPopUp;
    engine::Ref<engine::Button> btnPlayAgain;
    engine::Ref<engine::GameObject> winPopUp;
    engine::Ref<engine::GameObject> rewardPopUp;

    void Start() override;

private:
    bool playAgainBound_ = false;
};
