/*
 * Joins popup buttons to handlers and turns their clicks into chains of callbacks: hide a panel,
 * perhaps show an ad, then change the scene. Show and Hide run the callback at once when a run
 * lacks the popup, so a chain does not stall on it. The first click that leaves a game takes
 * leaving_, and later ones return early until a loaded scene, CloseGameOverPopUps or a ChangeScene
 * without a SceneController frees it. isWinPopUp remembers which game-over popup was asked for
 * last and routes the unlock popup's buttons to it.
 */
#include "game/ui/PopUpController.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/board/CharController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/OutcomeCommit.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/InAppReviewController.h"
#include "game/services/Tracking.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/PopUpAds.h"
#include "game/ui/PopUpCollectionComplete.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpDailyOffer.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpGemCollection.h"
#include "game/ui/PopUpReward.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/ShopController.h"
#include "game/ui/model/DailyRewardRule.h"
#include "game/ui/model/PopUpRules.h"
#include "game/ui/model/ShopRules.h"

namespace {

const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& Remote() {
    return Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
}

// With no popup the callback runs inside this call, before Hide returns. Callers must therefore
// set their own state first, as HideFailPopUp does with failShown_.
template <class P>
void Hide(const engine::Ref<P>& popup, PopUpBase::Callback onComplete = {}) {
    if (popup)
        popup->HidePopUp(PopUpBase::kHiddenY, PopUpBase::kSlideSeconds, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// Mirrors Hide: a missing popup counts as shown at once, so whoever waits on the callback still
// goes on.
template <class P>
void Show(const engine::Ref<P>& popup, float y, PopUpBase::Callback onComplete = {}) {
    if (popup)
        popup->ShowPopUp(y, PopUpBase::kSlideSeconds, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// One handler signature serves all the buttons bound here, so a handler takes no arguments and
// returns nothing. The reference is tested at the click, because the button may still fire when
// the controller is gone.
void Bind(const engine::Ref<engine::Button>& button, engine::Ref<PopUpController> self,
          void (PopUpController::*handler)()) {
    if (!button) return;
    button->onClick.Subscribe([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

}  // namespace

// Any of these may stay empty in a run that does not register them, which is why each use further
// down tests its reference first.
void PopUpController::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
    sceneController_ = container.TryResolveRef<SceneController>();
    modeTutoController_ = container.TryResolveRef<ModeTutoController>();
    shopController_ = container.TryResolveRef<ShopController>();
}

// An ad object set from outside wins over the shared one. The pointer is raw and not owned here,
// so whoever sets it must keep it alive while the controller can show ads.
PopUpAds& PopUpController::Ads() const {
    return ads ? *ads : PopUpAds::Main();
}

void PopUpController::Start() {
    BindButtons();
    // A new scene starts with no flow under way.
    engine::Ref<PopUpController> self(this);
    // This frees the leave buttons again after a normal scene change. The controller outlives the
    // scene, so without it leaving_ would stay true and the next game's restart, home and next
    // buttons would do nothing.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe([self](const std::string&) {
        if (self) self->leaving_ = false;
    });
    // Panels start inactive, whatever state the scene left them in. A popup that is already open
    // by now is skipped, so an early opening is not undone.
    for (PopUpBase* p : std::initializer_list<PopUpBase*>{
             popUpSetting.Get(), popUpWin.Get(), popUpFail.Get(), popUpReward.Get(), popUpGemCollection.Get(),
             popUpDailyOffer.Get(), popUpCollectionComplete.Get(), popupNoads.Get()})
        if (p && !p->IsOpen() && p->TfmPopup()) p->TfmPopup()->gameObject().SetActive(false);
}

void PopUpController::OnDestroy() {
    // Token 0 means no subscription. Resetting it makes a second call harmless.
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void PopUpController::BindButtons() {
    // Subscriptions add up, so a second pass would run each handler twice for one click.
    if (bound_) return;
    bound_ = true;
    engine::Ref<PopUpController> self(this);
    if (popUpFail) {
        Bind(popUpFail->btnRestart, self, &PopUpController::OnRestartClick);
        Bind(popUpFail->btnHome, self, &PopUpController::OnFailToHomeClick);
    }
    if (popUpWin) {
        Bind(popUpWin->btnNext, self, &PopUpController::OnNextClick);
        Bind(popUpWin->btnHome, self, &PopUpController::OnHomeClick);
    }
    if (popUpSetting) {
        Bind(popUpSetting->btnClose, self, &PopUpController::OnCloseSettingClick);
        Bind(popUpSetting->btnRestart, self, &PopUpController::OnRestartOnSettingClick);
        Bind(popUpSetting->btnTutorial, self, &PopUpController::OnTutorialClick);
        Bind(popUpSetting->btnShop, self, &PopUpController::OnShopClick);
        Bind(popUpSetting->btnHowToPlay, self, &PopUpController::OnHowToPlayClick);
    }
    if (popUpReward) Bind(popUpReward->btnClose, self, &PopUpController::OnNoThanksClick);
    if (popUpGemCollection) Bind(popUpGemCollection->btnClose, self, &PopUpController::OnCloseTrophyClick);
    if (popUpDailyOffer) Bind(popUpDailyOffer->btnClose, self, &PopUpController::HideDailyOffer);
    if (popupNoads) Bind(popupNoads->btnClose, self, &PopUpController::HidePopupNoads);
    if (popupDailyReward) Bind(popupDailyReward->btnClose, self, &PopUpController::HideDailyReward);
    if (popUpCollectionComplete)
        Bind(popUpCollectionComplete->btnClose, self, &PopUpController::HideCollectionComplete);
    // The classic reward popup's OK button is its own (it pays and reports its closing).
    // The unlock popup is shared by the win and the fail popups.
    std::vector<engine::Ref<PopupUnlockGameMode>> unlocks;
    if (popUpWin && popUpWin->popupUnlock) unlocks.push_back(popUpWin->popupUnlock);
    // Both game-over popups may point to the same unlock popup. It is then listed once, since
    // binding it twice would, for example, run HideUnlockPopup twice for one click on its close
    // button.
    if (popUpFail && popUpFail->unlockPopup && (unlocks.empty() || unlocks[0] != popUpFail->unlockPopup))
        unlocks.push_back(popUpFail->unlockPopup);
    for (const auto& unlock : unlocks) {
        Bind(unlock->btnDaily, self, &PopUpController::OnDailyClick);
        Bind(unlock->btnClassic, self, &PopUpController::OnClassicClick);
        Bind(unlock->btnJourney, self, &PopUpController::OnJourneyClick);
        Bind(unlock->btnClose, self, &PopUpController::HideUnlockPopup);
    }
}

void PopUpController::Click() const {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
}

// Without a SceneController the scene stays, but the callback still runs and leaving_ is freed, so
// the player can press a button again. Otherwise leaving_ stays set until the new scene has
// loaded.
void PopUpController::ChangeScene(int sceneName, Callback onCompleteFade) {
    if (!sceneController_) {
        engine::Log::Error("PopUpController: no SceneController; the scene stays");
        leaving_ = false;
        if (onCompleteFade) onCompleteFade();
        return;
    }
    sceneController_->ChangeScene(static_cast<SceneName>(sceneName), std::move(onCompleteFade));
}

// ---- opening and closing ----

void PopUpController::ShowSetting() {
    Show(popUpSetting, kRaisedY);
}
void PopUpController::HideSetting(Callback onComplete) {
    Hide(popUpSetting, std::move(onComplete));
}
void PopUpController::OnCloseSettingClick() {
    Click();
    HideSetting();
}

// The flags are set before the popup is looked for, so IsWinShown answers true even in a run
// without a win popup, until HideWinPopUp or CloseGameOverPopUps clears it. isWinPopUp is not
// cleared on hiding; only a fail popup turns it back.
void PopUpController::ShowWinPopUp() {
    isWinPopUp = true;
    winShown_ = true;
    if (popUpWin)
        popUpWin->ShowPopUp(0.f, 0.f);
    else
        engine::Log::Error("PopUpController: no win popup in this run");
}

namespace {

// An unlock popup still open over a game-over popup goes with it, not into the next scene.
void HideUnlockWith(const engine::Ref<PopupUnlockGameMode>& unlock) {
    if (unlock && unlock->IsOpen()) unlock->HidePopUp(PopUpBase::kHiddenY, 0.f);
}

}  // namespace

void PopUpController::HideWinPopUp() {
    winShown_ = false;
    if (!popUpWin) return;
    HideUnlockWith(popUpWin->popupUnlock);
    popUpWin->HidePopUp(0.f, 0.f);
}

// As with the win popup, the request is recorded even if there is no popup to open, and
// IsFailShown then rests on the flag alone.
void PopUpController::ShowFailPopUp(engine::Ref<engine::GameObject> grid,
                                    engine::Ref<engine::GameObject> boardBG,
                                    const std::vector<engine::Ref<engine::GameObject>>& shapes) {
    isWinPopUp = false;
    failShown_ = true;
    if (!popUpFail) {
        engine::Log::Error("PopUpController: no fail popup in this run");
        return;
    }
    popUpFail->ShowPopUp(kCenterY, PopUpBase::kSlideSeconds);
    popUpFail->SetBoardFail(grid, boardBG, shapes);
}

// The callback belongs to the fail popup's own slide-out. The unlock popup over it is closed with
// zero duration and is not waited for.
void PopUpController::HideFailPopUp(Callback onComplete) {
    failShown_ = false;
    if (popUpFail) HideUnlockWith(popUpFail->unlockPopup);
    Hide(popUpFail, std::move(onComplete));
}

// The type is handed over before the opening, so the panel does not slide in with the previous
// type's content.
void PopUpController::ShowRewardPopUp(int type) {
    rewardShown_ = true;
    if (popUpReward) popUpReward->InitUIPopUp(type);
    Show(popUpReward, kRaisedY);
}
void PopUpController::HideRewardPopUp() {
    rewardShown_ = false;
    Hide(popUpReward);
}
void PopUpController::OnNoThanksClick() {
    Click();
    HideRewardPopUp();
}

void PopUpController::ShowClassicRewardPopUp() {
    if (popUpCompleteClassicReward) {
        popUpCompleteClassicReward->ShowPopUp(kCenterY, PopUpBase::kSlideSeconds);
        return;
    }
    // A run without the popup still pays the chest and lets the board go on.
    const int coins =
        shop_rules::ClassicRewardCoins(GameState::classicRewardExp, Remote().Coin_Exp_Ratio(), false, 1.f);
    engine::Log::Warning("PopUpController: no classic reward popup; the chest's " + std::to_string(coins) +
                         " coins are paid without it");
    Invoke(
        [coins] {
            // The amount is the one before the no-ads ratio (false and 1.f in the call above),
            // because the HUD applies that ratio itself to a CoinChange gain. The coins go out
            // before the closing event, so the board does not move on ahead of the payment.
            EventHub::PushEvent(EventId::CoinChange, coins);
            EventHub::PushEvent(EventId::OnPopUpExpClassicClose, false);
        },
        1.f, true);
}

void PopUpController::ShowSettingPopUp() {
    ShowSetting();
}

void PopUpController::ShowTrophy() {
    Show(popUpGemCollection, kCenterY);
}
void PopUpController::HideTrophy() {
    Hide(popUpGemCollection);
}
void PopUpController::OnCloseTrophyClick() {
    Click();
    HideTrophy();
}

// The texts and picture are loaded before the slide-in. Without the popup the callback runs
// straight away, so the caller's flow does not wait for a panel that never comes.
void PopUpController::ShowCollectionComplete(const std::string& name, const std::string& sprite,
                                             Callback onComplete) {
    if (popUpCollectionComplete) popUpCollectionComplete->LoadUI(name, sprite);
    Show(popUpCollectionComplete, kCenterY, std::move(onComplete));
}
void PopUpController::HideCollectionComplete() {
    Hide(popUpCollectionComplete);
}

// Opens the same popup as ShowClassicRewardPopUp but has no fallback: in a run without it, nothing
// is shown and no coins are paid here.
void PopUpController::ShowCompleteRewardClassic() {
    engine::Log::Info("====== ShowCompleteRewardClassic");
    Show(popUpCompleteClassicReward, kCenterY);
}

void PopUpController::ShowDailyOffer() {
    // Offers come up at a play count of exactly 2; at 1 or 3 the call does nothing. Which one
    // shows depends on the two stored flags that CheckDateOpen rotates.
    if (GameState::gamePlayCount != 2) return;
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    if (db->IS_DAILY_OFFER.Get()) Show(popUpDailyOffer, kRaisedY);
    if (db->IS_NO_ADS.Get()) ShowPopupNoads();
}
void PopUpController::HideDailyOffer() {
    Click();
    Hide(popUpDailyOffer);
}
void PopUpController::ShowPopupNoads() {
    Show(popupNoads, kCenterY);
}
void PopUpController::HidePopupNoads() {
    Click();
    Hide(popupNoads);
}
void PopUpController::HideDailyReward() {
    Click();
    Hide(popupDailyReward);
}

// isWinPopUp picks the win or the fail popup's unlock panel, the same choice the mode buttons
// make.
void PopUpController::HideUnlockPopup() {
    Click();
    engine::Ref<PopupUnlockGameMode> unlock =
        isWinPopUp ? (popUpWin ? popUpWin->popupUnlock : engine::Ref<PopupUnlockGameMode>())
                   : (popUpFail ? popUpFail->unlockPopup : engine::Ref<PopupUnlockGameMode>());
    engine::Ref<PopUpFail> fail = popUpFail;
    const bool win = isWinPopUp;
    // The shapes on the fail popup are switched back on once the unlock panel has gone; a win has
    // nothing to restore. The callback works on copies of the popup reference and the flag, so a
    // change of isWinPopUp during the slide does not alter what it does.
    Hide(unlock, [fail, win] {
        if (!win && fail && fail->TfmShapeDaddy()) fail->TfmShapeDaddy()->gameObject().SetActive(true);
    });
}

void PopUpController::CheckDateOpen() {
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    // The time is taken in UTC ticks, so a change of time zone on the device does not start a new
    // day.
    const int64_t now = engine::DateTime::UtcNow().Ticks();
    const DailyRewardCheck r = CheckDailyReward(now, db->DATE_OPEN_APP.Get(), db->DAILY_REWARD_DAYS.Get());
    if (r.clockBack)
        engine::Log::Warning(
            "PopUpController: the clock reads a day before the last daily check; the daily reward "
            "follows it and pays no day twice");
    {
        // The day, the days offered, the due flag and the offers' turn land together.
        OutcomeCommit commit(db->Store(), "The daily check");
        // Each value is written only when the check asks for it. A check that opens nothing leaves
        // the due flag and the offer rotation untouched, so opening the app again on the same day
        // does not turn the offers further.
        if (r.open) db->IS_DAILY_REWARD = true;
        if (r.storeDate) db->DATE_OPEN_APP = r.dateOpenTicks;
        if (r.daysChanged) db->DAILY_REWARD_DAYS = r.days;
        if (r.open) {
            const OfferRotation next = NextOfferRotation({db->IS_DAILY_OFFER.Get(), db->IS_NO_ADS.Get()});
            db->IS_DAILY_OFFER = next.dailyOffer;
            db->IS_NO_ADS = next.noAds;
        }
        commit.Commit();
    }
    // Kept outside the block above, so the commit object is finished before the popup opens and
    // can lead to writes of its own.
    if (r.open && popupDailyReward) popupDailyReward->ShowPopupDailyReward();
}

// Not a pure query: it may clear isInterOnLevel or isInterOnDaily, so where it stands in a
// condition matters. Without a database the context keeps its default level, count and unlocked
// mode.
bool PopUpController::IsShowInter() {
    InterContext c;
    c.mode = GameState::playMode;
    c.levelStartInter = Remote().LevelStartInter();
    if (DBController* db = DBController::Instance().Get()) {
        c.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
        c.level = db->LEVEL.Get();
        c.dailyGamePlayCount = db->DAILY_GAME_PLAY_COUNT.Get();
    }
    // The leading :: is needed. Inside the class the plain name finds this method, which takes no
    // argument, and hides the free function.
    const InterEligibility e = ::IsShowInter(c);
    if (e.clearLevelFlag) GameState::isInterOnLevel = false;
    if (e.clearDailyFlag) GameState::isInterOnDaily = false;
    return e.show;
}

bool PopUpController::IsFailShown() const {
    // The flag alone is not enough when the popup exists, since the popup can be closed without
    // going through HideFailPopUp. Both must agree; without a popup the flag decides.
    return failShown_ && (!popUpFail || popUpFail->IsOpen());
}

bool PopUpController::IsWinShown() const {
    return winShown_ && (!popUpWin || popUpWin->IsOpen());
}

// No callbacks are passed, so no ad or scene change follows from here. A popup that was not asked
// for is not touched, and leaving_ is freed because the caller, not a scene change, ends the flow.
void PopUpController::CloseGameOverPopUps() {
    if (popUpWin && winShown_) popUpWin->HidePopUp(0.f, 0.f);
    if (popUpFail && failShown_) popUpFail->HidePopUp(PopUpBase::kHiddenY, 0.f);
    winShown_ = false;
    failShown_ = false;
    leaving_ = false;
}

// ---- leaving a finished game ----

void PopUpController::OnRestartClick() {
    // Taken before the fairy's one-second flight, so a second tap during the flight or the
    // slide-out cannot start another chain and load the scene twice.
    if (leaving_) return;
    leaving_ = true;
    Click();
    // The fairy's flight off the screen comes first; the popup follows when she is gone.
    engine::Ref<PopUpController> self(this);
    FairyFliesOff([self] {
        if (!self) return;
        self->HideFailPopUp([self] {
            if (self) self->AfterFailHidden();
        });
    });
}

void PopUpController::FairyFliesOff(Callback then) {
    // Without a fairy the wait below is still the same second, so the popup leaves at the same
    // pace in either case.
    if (auto fairy = CharController::Instance()) {
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        fairy->SetFairyPos(kFairyOffX, 0.f, kFairyFlySeconds);
    }
    // The way on keeps its own clock: a flight cut short (the sad moment's entrance taking her
    // over, a paused game) never holds the player on the popup.
    Invoke(std::move(then), kFairyFlySeconds, true);
}

// Last decision of the fail popup's restart. The eligibility is worked out first and apart from
// the other tests, so its flags are updated even when the play-count gate is closed or no ad is
// ready.
void PopUpController::AfterFailHidden() {
    const bool eligible = IsShowInter();
    if (eligible && CountGate(Remote().Restart_1(), GameState::gamePlayCount) &&
        Ads().IsInterstitialAvailable()) {
        engine::Ref<PopUpController> self(this);
        // The ad's result is ignored on purpose of the flow: shown, failed or timed out, the
        // answer leads to GoReplay. The return after it keeps the replay from also starting at
        // once under the ad.
        PopUpAds::AwaitAd(
            *this,
            [self](PopUpAds::ResultCallback cb) {
                if (self) self->Ads().ShowInterstitialWithScreenText(std::move(cb), "replay");
            },
            [self](Kel::Ad::AdResult, bool) {
                if (self) self->GoReplay();
            });
        return;
    }
    GoReplay();
}

void PopUpController::GoReplay() {
    ChangeScene(static_cast<int>(SceneName::GamePlay));
}

void PopUpController::OnFailToHomeClick() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    // The flags are set at the click, ahead of the flight and the slide-out, so they are in place
    // well before the Main scene is asked for. isBackFromJourney is assigned in both directions,
    // which also clears a true left from an earlier journey game.
    GameState::isBackToHome = true;
    GameState::isBackFromJourney = GameState::playMode == PlayMode::Journey;
    engine::Ref<PopUpController> self(this);
    FairyFliesOff([self] {
        if (!self) return;
        self->HideFailPopUp([self] {
            if (self) self->ChangeScene(static_cast<int>(SceneName::Main));
        });
    });
}

void PopUpController::OnHomeClick() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    GameState::isBackToHome = true;
    GameState::isBackFromJourney = GameState::playMode == PlayMode::Journey;
    engine::Ref<PopUpController> self(this);
    // The win popup stays up until the scene controller calls back, instead of being hidden first
    // as OnNextClick does. Without a SceneController the callback comes at once and the popup
    // still closes.
    ChangeScene(static_cast<int>(SceneName::Main), [self] {
        if (self) self->HideWinPopUp();
    });
}

void PopUpController::OnNextClick() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    HideWinPopUp();
    // NextLeadsHome decides from the play mode and journey level whether the next stop is the Main
    // scene or another game. The return flags are set only for a journey that ends here; other
    // modes going home leave them as they are.
    const bool home = NextLeadsHome(GameState::playMode, GameState::journeyLevel);
    if (home && GameState::playMode == PlayMode::Journey) {
        // The collection is finished: its map, as the journey tab shows it.
        GameState::isBackToHome = true;
        GameState::isBackFromJourney = true;
    }
    ChangeScene(static_cast<int>(home ? SceneName::Main : SceneName::GamePlay));
}

// The scene change hangs on the slide-out's callback, so the game is not reloaded under a panel
// that is still moving.
void PopUpController::HideSettingThenPlay() {
    engine::Ref<PopUpController> self(this);
    HideSetting([self] {
        if (self) self->ChangeScene(static_cast<int>(SceneName::GamePlay));
    });
}

void PopUpController::OnRestartOnSettingClick() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingSetting(3);
    // Counted before the gates below, so they see this restart included: with restartCount at 2
    // before the click, the ad gate tests 3.
    GameState::restartCount += 1;
    GameState::gamePlayCount += 1;
    // The saved classic board and the running score are reset together, so a new game does not
    // start with an old score. Without a DataCondition neither is touched.
    if (GameState::playMode == PlayMode::ClassicContinue || GameState::playMode == PlayMode::ClassicNew) {
        if (DataCondition* conditions = DataCondition::Instance().Get()) {
            conditions->ResetSaveBoard();
            if (DBController* db = DBController::Instance().Get()) db->CUR_SCORE_CLASSIC = 0;
        }
    }
    // A review turn takes the place of the ad: the method returns before the interstitial gate.
    // The scene change does not wait for the review request's outcome.
    if (CountGate(Remote().NumToShowReview(), GameState::gamePlayCount)) {
        if (auto review = InAppReviewController::Instance()) review->ReviewRequest();
        HideSettingThenPlay();
        return;
    }
    // The count gate stands first, so IsShowInter, which may clear session flags, is not run on a
    // restart that is not due for an ad. The limit is the fail popup's Restart_1, but measured
    // against restartCount instead of gamePlayCount.
    if (!CountGate(Remote().Restart_1(), GameState::restartCount) || !IsShowInter()) {
        HideSettingThenPlay();
        return;
    }
    // The ad controller answers a missing ad through the callback; the limit covers a silent one.
    engine::Ref<PopUpController> self(this);
    // The settings panel is still open while the ad is asked for and is hidden afterwards,
    // whatever the result.
    PopUpAds::AwaitAd(
        *this,
        [self](PopUpAds::ResultCallback cb) {
            if (self) self->Ads().ShowInterstitialWithScreenText(std::move(cb), "restart");
        },
        [self](Kel::Ad::AdResult, bool) {
            if (self) self->HideSettingThenPlay();
        });
}

void PopUpController::OnTutorialClick() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingSetting(4);
    engine::Ref<PopUpController> self(this);
    HideSetting([self] {
        if (!self) return;
        // Set only when the panel is gone and the change is about to happen, so the flag does not
        // turn on during the slide-out.
        GameConst::isTutorialGame = true;
        self->ChangeScene(static_cast<int>(SceneName::Tutorial));
    });
}

// Nothing leaves the scene here, so leaving_ is neither tested nor taken; taking it would block
// the restart button after the shop is closed.
void PopUpController::OnShopClick() {
    Click();
    // The shop comes up once the settings panel is out of the way.
    engine::Ref<PopUpController> self(this);
    HideSetting([self] {
        if (self && self->shopController_) self->shopController_->ShowShop();
    });
}

void PopUpController::OnHowToPlayClick() {
    Click();
    if (!modeTutoController_) {
        engine::Log::Warning("PopUpController: no mode tutorial in this run");
        return;
    }
    // The settings panel is not hidden first, unlike on the way to the shop.
    modeTutoController_->OpenTutoMode();
}

// The choice of mode is handed to the popup the unlock panel belongs to, and leaving_ is taken
// here for it. If the win popup is flagged but absent, the fail popup gets the click; the journey
// and classic handlers follow the same path.
void PopUpController::OnDailyClick() {
    if (leaving_) return;
    leaving_ = true;
    if (isWinPopUp && popUpWin)
        popUpWin->OnDailyClick();
    else if (popUpFail)
        popUpFail->OnDailyClick();
}

void PopUpController::OnJourneyClick() {
    if (leaving_) return;
    leaving_ = true;
    if (isWinPopUp && popUpWin)
        popUpWin->OnJourneyClick();
    else if (popUpFail)
        popUpFail->OnJourneyClick();
}

void PopUpController::OnClassicClick() {
    if (leaving_) return;
    leaving_ = true;
    if (isWinPopUp && popUpWin)
        popUpWin->OnClassicClick();
    else if (popUpFail)
        popUpFail->OnClassicClick();
}
