// The daily reward popup: claimed through a rewarded ad, it adds the day's coins once and slides
// up out of the way; its no-thanks exit shows a second after it has slid in.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/model/ShopRules.h"

class PopupDailyReward : public PopUpBase {
public:
    static constexpr float kNoThanksDelaySeconds = 1.f;

    // Asks for the rewarded ad; the reward callback gets the grant. None: the game's ad controller.
    using RewardedAd = std::function<void(std::function<void()> onReward)>;

    void Start() override;

    // Opens the popup as the once-a-day check asks.
    void ShowPopupDailyReward() { ShowPopUp(100.f, kSlideSeconds); }
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;

    // Bound to the claim button: the coins come when the ad grants its reward.
    void ClaimDailyReward();
    // The ad's reward: COIN += the daily coins (saved), DailyRewardClaimCoin, slide up. Only the
    // first reward of an opening grants; a repeated callback or a second tap adds nothing.
    void GrantReward();

    RewardedAd rewardedAd;

    // Set in the scene.
    engine::Ref<engine::GameObject> gobjNoThanks;
    engine::Ref<engine::Button> btnClaim;
    // Bound to the popup controller's close handler (the no-thanks exit).
    engine::Ref<engine::Button> btnClose;

private:
    shop_rules::DailyRewardClaim claim_;
    int opening_ = 0;
    bool bound_ = false;
};
