// The booster reward popup: offers a rotate or a shuffle booster for a rewarded ad when the player
// has none. Its watch-ads button belongs to the booster's owner; its close button appears only
// after a moment, so the offer is seen before it can be dismissed.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PopUpBase.h"

enum class RewardType { Rotate = 0, Spawn = 1 };

class PopUpReward : public PopUpBase {
public:
    static constexpr float kCloseDelaySeconds = 1.5f;

    // 0 rotate, 1 shuffle: which booster the popup offers; any other value keeps the picture.
    void InitUIPopUp(int type);
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    engine::Button* BtnWatchAds() const { return btnWatchAds.Get(); }

    int rewardType = 0;
    std::string sprRotate = "icon_rotate";
    std::string sprSpawn = "icon_shuffle";
    engine::Ref<engine::Image> imgFunc;
    engine::Ref<engine::Button> btnWatchAds;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;

private:
    int opening_ = 0;
};
