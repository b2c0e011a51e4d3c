// The classic chest's reward popup: the coins of the chest over the classic level's experience
// bar. The coins are granted once, a second after the popup starts sliding in (or when it is
// closed sooner); closing it tells the board the popup is gone.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/ClassicExpPopUp.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/RewardEffect.h"

class PopUpCompleteClassicReward : public PopUpBase {
public:
    static constexpr float kCoinDelaySeconds = 1.f;

    void Start() override;
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    void LoadUI();
    // Hands the reward to the HUD (once per opening), which saves and counts it up.
    void AddCoin();
    // Bound to the OK button.
    void OnOkeClick();
    // The reward being shown, with the no-ads ratio applied once.
    int RewardCoin() const { return rewardCoin; }

    engine::Ref<engine::Text> txtCoin;
    engine::Ref<RewardEffect> rewardEffect;
    engine::Ref<ClassicExpPopUp> classicExpPopUp;
    int rewardCoin = 0;
    // Set in the scene; the OK button.
    engine::Ref<engine::Button> btnClose;

private:
    int baseCoin_ = 0;  // before the no-ads ratio
    int opening_ = 0;
    bool granted_ = true;
    bool bound_ = false;
};
