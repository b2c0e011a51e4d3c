// Knows the project's popups, opens and closes each of them at fixed places and speeds, and takes
// the decisions of leaving a finished game: a review prompt or an interstitial first, then exactly
// one scene change. It also runs the once-a-day check and picks the offer popup that is due.
// It lives with the project's objects and outlives every scene, so it keeps no reference to a
// scene's objects: what it needs of a scene is looked up at each use.
#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/IPopUpOpener.h"
#include "game/ui/PopUpBase.h"

class PopUpAds;
class PopUpCollectionComplete;
class PopUpCompleteClassicReward;
class PopUpDailyOffer;
class PopUpFail;
class PopUpGemCollection;
class PopUpReward;
class PopUpSetting;
class PopUpWin;
class PopupDailyReward;
class PopupNoads;
class SceneController;
class SoundController;
class ModeTutoController;
class ShopController;

class PopUpController : public engine::Behaviour, public IPopUpOpener {
public:
    using Callback = PopUpBase::Callback;

    static constexpr float kCenterY = 0.f;    // fail, no-ads, collections, classic reward
    static constexpr float kRaisedY = 100.f;  // settings, reward, daily offer
    static constexpr float kFairyFlySeconds = 1.f;
    static constexpr float kFairyOffX = -1500.f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void ShowSetting();
    void HideSetting(Callback onComplete = {});
    void OnCloseSettingClick();
    void ShowWinPopUp() override;
    void HideWinPopUp();
    void ShowFailPopUp(engine::Ref<engine::GameObject> grid, engine::Ref<engine::GameObject> boardBG,
                       const std::vector<engine::Ref<engine::GameObject>>& shapes) override;
    void HideFailPopUp(Callback onComplete = {});
    // type 0 rotate, 1 shuffle.
    void ShowRewardPopUp(int type) override;
    void HideRewardPopUp() override;
    void OnNoThanksClick();
    void ShowTrophy();
    void HideTrophy();
    void OnCloseTrophyClick();
    void ShowCollectionComplete(const std::string& name, const std::string& sprite, Callback onComplete = {});
    void HideCollectionComplete();
    void ShowCompleteRewardClassic();
    void ShowDailyOffer() override;
    void HideDailyOffer();
    void ShowPopupNoads();
    void HidePopupNoads();
    void HideDailyReward();
    void HideUnlockPopup();
    // The once-a-day check: opens the daily reward on a new UTC day and turns the offer rotation.
    void CheckDateOpen();
    // The interstitial eligibility on a replay or a restart (clears a session flag when it fails).
    bool IsShowInter();
    // For now: grants the chest's coins and closes a second later.
    void ShowClassicRewardPopUp() override;
    void ShowSettingPopUp() override;

    // Closes the win and the fail popups at once, without any of their flows: for a driver that
    // loads the next game itself.
    void CloseGameOverPopUps();

    // Buttons.
    void OnRestartClick();
    void OnFailToHomeClick();
    void OnHomeClick();
    void OnNextClick();
    void OnRestartOnSettingClick();
    void OnTutorialClick();
    void OnShopClick();
    void OnHowToPlayClick();
    void OnDailyClick();
    void OnJourneyClick();
    void OnClassicClick();

    PopUpReward* GetPopUpReward() const { return popUpReward.Get(); }
    PopUpFail* GetPopUpFail() const { return popUpFail.Get(); }
    bool IsWinPopUp() const { return isWinPopUp; }
    // Between the board's request and the popup's hiding.
    bool IsFailShown() const;
    bool IsWinShown() const;
    bool IsRewardShown() const { return rewardShown_; }
    // A flow out of a finished game has started and not yet changed the scene.
    bool IsLeaving() const { return leaving_; }

    // The interstitial calls; none: the game's ad controller.
    PopUpAds* ads = nullptr;

    // Set in the scene; any may be none in a run that lacks that popup.
    engine::Ref<PopUpSetting> popUpSetting;
    engine::Ref<PopUpWin> popUpWin;
    engine::Ref<PopUpFail> popUpFail;
    engine::Ref<PopUpReward> popUpReward;
    engine::Ref<PopUpGemCollection> popUpGemCollection;
    engine::Ref<PopUpDailyOffer> popUpDailyOffer;
    engine::Ref<PopupNoads> popupNoads;
    engine::Ref<PopUpCollectionComplete> popUpCollectionComplete;
    engine::Ref<PopUpCompleteClassicReward> popUpCompleteClassicReward;
    engine::Ref<PopupDailyReward> popupDailyReward;
    bool isWinPopUp = false;

private:
    PopUpAds& Ads() const;
    void Click() const;
    void ChangeScene(int sceneName, Callback onCompleteFade = {});
    void AfterFailHidden();
    // The fairy flies off to the left, then `then` runs.
    void FairyFliesOff(Callback then);
    void GoReplay();
    void HideSettingThenPlay();
    void BindButtons();

    engine::Ref<SoundController> soundController_;
    engine::Ref<SceneController> sceneController_;
    engine::Ref<ModeTutoController> modeTutoController_;
    engine::Ref<ShopController> shopController_;
    engine::EventToken sceneLoadedToken_ = 0;
    bool failShown_ = false;
    bool winShown_ = false;
    bool rewardShown_ = false;
    bool leaving_ = false;
    bool bound_ = false;
};
