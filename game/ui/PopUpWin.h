// The popup that celebrates a won game: the level and the coins won, the mission banner, the
// score counted up, then a review prompt or an interstitial, the coins' arrival, a possible
// unlock popup and finally the home and next buttons. The coins were booked with the rest of the
// win when the board decided it (WinBooking), so a kill during the ad or the count-up loses
// nothing; the popup shows what was booked and pays nothing itself.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/model/PopUpRules.h"

class PopUpAds;
class PopupUnlockGameMode;
class RewardEffect;

class PopUpWin : public PopUpBase {
public:
    // Real-time waits of the sequence.
    static constexpr float kCoverSeconds = 1.f;
    static constexpr float kCelebrateSeconds = 3.f;
    static constexpr float kCoinsSeconds = 3.f;
    static constexpr float kScoreDelaySeconds = 1.f;
    static constexpr float kScoreRunSeconds = 0.5f;
    // The fairy's flights: in to her place over the banner, out past the left edge.
    static constexpr float kFairyFlySeconds = 1.f;
    static constexpr float kFairyInX = 0.f;
    static constexpr float kFairyInY = 250.f;
    static constexpr float kFairyOutX = -1500.f;

    void Start() override;

    // The show sequence; `y` and `duration` are not used (the panel appears in place).
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    // Hides the panel and both banners at once, then fades the cover out.
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    void ShowScore();
    // Fills the gem goal's banner from the level being played.
    void ShowGemGoal();
    void ShowUnlockGameModePopup();

    // The unlock popup's mode buttons while this popup is the last game-over popup.
    void OnClassicClick();
    void OnDailyClick();
    void OnJourneyClick();

    // What this win granted (as booked).
    const WinCoins& Coins() const { return coins_; }
    // The sequence has reached the home and next buttons.
    bool IsFinished() const { return finished_; }
    // Which step followed the count-up; for logs and tests.
    PostWinStep LastStep() const { return lastStep_; }

    // The interstitial calls; none: the game's ad controller.
    PopUpAds* ads = nullptr;

    // Set in the scene.
    engine::Ref<engine::GameObject> gobjWinBlockMission;
    engine::Ref<engine::GameObject> gobjWinScoreMission;
    engine::Ref<engine::GameObject> gobjParWin;  // the confetti, played when the fairy arrives
    engine::Ref<engine::Image> imgCongrats;
    engine::Ref<engine::Text> txtCongrats;  // the caption's words while its picture has none drawn
    engine::Ref<RewardEffect> rewardEffect;
    engine::Ref<engine::Text> txtCoinWin;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::GameObject> gobjBoxLevel;
    engine::Ref<engine::Text> txtScoreCur;
    engine::Ref<engine::Text> txtScoreTarget;
    // The gem goal's banner: its picture and the count the goal asked for.
    engine::Ref<engine::Image> imgWinGem;
    engine::Ref<engine::Text> txtWinGem;
    std::vector<std::string> lstSprGem;  // by GemType
    std::string sprCollectGem;           // a collected total, or several colours
    engine::Ref<PopupUnlockGameMode> popupUnlock;
    engine::Ref<engine::GameObject> gobjCompleteDaily;

private:
    PopUpAds& Ads() const;
    void ShowButtons(bool shown);
    void PickCongrats();
    void GrantAtOpen();
    void OnCoverShown(int serial);
    void AfterCelebration(int serial);
    void Continue(int serial);
    void Finish(int serial);
    void LeaveForMode(PlayMode mode);

    Callback onComplete_;
    bool isShowInter_ = false;
    bool finished_ = false;
    int serial_ = 0;  // one per show: a late answer of an earlier show changes nothing
    WinCoins coins_;
    PostWinStep lastStep_ = PostWinStep::None;
};
