#include "game/ui/PopUpWin.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Effects.h"
#include "game/board/CharController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/InAppReviewController.h"
#include "game/ui/PictureWords.h"
#include "game/ui/PopUpAds.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/RewardEffect.h"

namespace {

const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& Remote() {
    return Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
}

InterContext InterNow() {
    InterContext c;
    c.mode = GameState::playMode;
    c.levelStartInter = Remote().LevelStartInter();
    if (DBController* db = DBController::Instance().Get()) {
        c.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
        c.level = db->LEVEL.Get();
        c.dailyGamePlayCount = db->DAILY_GAME_PLAY_COUNT.Get();
    }
    return c;
}

}  // namespace

PopUpAds& PopUpWin::Ads() const {
    return ads ? *ads : PopUpAds::Main();
}

void PopUpWin::Start() {
    ShowButtons(true);
    if (popupUnlock && popupUnlock->tfmPopup && !popupUnlock->IsOpen())
        popupUnlock->tfmPopup->gameObject().SetActive(false);
}

void PopUpWin::ShowButtons(bool shown) {
    if (btnNext) btnNext->gameObject().SetActive(shown);
    if (btnHome) btnHome->gameObject().SetActive(shown);
}

void PopUpWin::PickCongrats() {
    if (!imgCongrats) return;
    TranslateController* translate = Translate();
    const std::vector<LocalizedPicture>* pictures =
        translate ? translate->LstSprite(ListSpriteId::LS_Congrats) : nullptr;
    if (!pictures || pictures->empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(pictures->size()));
    const LocalizedPicture& picture = (*pictures)[static_cast<size_t>(pick)];
    TranslateController::ShowPicture(*imgCongrats, picture);
    if (txtCongrats) PictureWords::ShowWordsOf(*txtCongrats, picture);
}

void PopUpWin::GrantAtOpen() {
    DBController* db = DBController::Instance().Get();
    WinCoinInput in;
    in.mode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.storedLevel = db ? db->LEVEL.Get() : GameState::currentLevel;
    in.journeyLevel = GameState::journeyLevel;
    in.coinFirst = Remote().CoinFirst();
    in.coinLast = Remote().CoinLast();
    in.coinDaily = Remote().CoinDaily();
    in.noAdsOwned = GameState::isNoAdsOwned;

    // The journey shows the collection's level before it is raised, and raises it now.
    int shownLevel = GameState::currentLevel;
    if (GameState::playMode == PlayMode::Journey && db) {
        const size_t index = static_cast<size_t>(std::max(0, GameState::journeyCollection));
        if (index < db->DB_COLLECTION->data.size()) {
            shownLevel = db->DB_COLLECTION->data[index].level;
            in.journeyLevel = shownLevel;
            db->DB_COLLECTION.Modify([index](DBCollection& c) { c.data[index].level += 1; });
            GameState::journeyLevel = db->DB_COLLECTION->data[index].level;
        } else {
            engine::Log::Warning("PopUpWin: no journey collection " +
                                 std::to_string(GameState::journeyCollection) + "; its level stays");
        }
    }
    coins_ = CoinsOfWin(in);
    // Saved now, in the same step as the level progression that follows the popup's opening.
    if (db && coins_.granted > 0) db->COIN += coins_.granted;
    if (!coins_.itemId.empty())
        AnalyticsEventSender::TrackResourceEvent(AnalyticsEventSender::ResourceFlow::Source, "COIN",
                                                 static_cast<float>(coins_.analyticsAmount), "Win",
                                                 coins_.itemId);

    if (txtCoinWin) txtCoinWin->SetText(std::to_string(coins_.granted));
    if (txtLevel && GameState::playMode != PlayMode::DailyMode) txtLevel->SetText(std::to_string(shownLevel));
}

void PopUpWin::ShowPopUp(float, float, Callback onComplete) {
    open_ = true;
    finished_ = false;
    lastStep_ = PostWinStep::None;
    onComplete_ = std::move(onComplete);
    const int serial = ++serial_;
    ShowButtons(false);
    PickCongrats();
    GrantAtOpen();

    const InterContext inter = InterNow();
    if (GameState::playMode == PlayMode::LevelMode) GameState::isInterOnLevel = IsInterAfterWin(inter);
    if (GameState::playMode == PlayMode::DailyMode) GameState::isInterOnDaily = IsInterAfterWin(inter);
    isShowInter_ = IsInterAfterWin(inter);
    engine::Log::Info(std::string("Is show inter: ") + (isShowInter_ ? "True" : "False"));

    if (gobjBoxLevel)
        gobjBoxLevel->SetActive(GameState::playMode == PlayMode::LevelMode ||
                                GameState::playMode == PlayMode::Journey);
    // The panel waits off until the celebration is over; the cover, banner and score come first.
    if (tfmPopup) {
        tfmPopup->gameObject().SetActive(false);
        tfmPopup->SetLocalPosition({tfmPopup->localPosition().x, 0.f, 0.f});
    }
    engine::Ref<PopUpWin> self(this);
    ShowCover(kCoverSeconds, [self, serial] {
        if (self) self->OnCoverShown(serial);
    });
}

void PopUpWin::OnCoverShown(int serial) {
    if (serial != serial_ || !open_) return;
    GameState::gamePlayCount += 1;
    // The fairy flies in over the cover and celebrates the kind of mission that was met.
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), true);
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        const FairyAnim cheer = GameState::isBlockMission ? FairyAnim::win_gem : FairyAnim::win_score;
        fairy->SetFairyPos(kFairyInX, kFairyInY, kFairyFlySeconds, [cheer] {
            if (auto f = CharController::Instance()) f->ShowAnimation(cheer, true);
        });
    }
    if (gobjWinBlockMission) gobjWinBlockMission->SetActive(GameState::isBlockMission);
    if (gobjWinScoreMission) gobjWinScoreMission->SetActive(!GameState::isBlockMission);
    ShowScore();
    if (gobjParWin) {
        gobjParWin->SetActive(true);
        if (auto* particles = gobjParWin->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    PlaySound(static_cast<int>(SoundId::WellDone));
    engine::Ref<PopUpWin> self(this);
    Invoke(
        [self, serial] {
            if (self) self->AfterCelebration(serial);
        },
        kCelebrateSeconds, true);
}

void PopUpWin::AfterCelebration(int serial) {
    if (serial != serial_ || !open_) return;
    // She leaves to the left; the sequence does not wait for her.
    if (auto fairy = CharController::Instance()) {
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        fairy->SetFairyPos(kFairyOutX, 0.f, kFairyFlySeconds);
    }
    const int count = GameState::gamePlayCount;
    const bool interGate = isShowInter_ && CountGate(Remote().GameplayToShowInterAd(), count);
    lastStep_ = DecidePostWin(count, Remote().NumToShowReview(), Remote().GameplayToShowInterAd(),
                              isShowInter_, interGate && Ads().IsInterstitialAvailable());
    engine::Ref<PopUpWin> self(this);
    switch (lastStep_) {
        case PostWinStep::Review:
            if (auto review = InAppReviewController::Instance()) review->ReviewRequest();
            Continue(serial);
            return;
        case PostWinStep::Interstitial:
            // Whatever the ad answers, or when it never answers, the sequence goes on.
            PopUpAds::AwaitAd(
                *this,
                [self](PopUpAds::ResultCallback cb) {
                    if (self) self->Ads().ShowInterstitial(std::move(cb), "win");
                },
                [self, serial](Kel::Ad::AdResult result, bool answered) {
                    if (!self) return;
                    engine::Log::Info("PopUpWin: interstitial " +
                                      (answered ? std::to_string(static_cast<int>(result)) : "unanswered"));
                    self->Continue(serial);
                });
            return;
        case PostWinStep::None:
            Continue(serial);
            return;
    }
}

void PopUpWin::Continue(int serial) {
    if (serial != serial_ || !open_) return;
    PlaySound(static_cast<int>(SoundId::Win));
    int monthWins = 0;
    if (DBController* db = DBController::Instance().Get()) {
        const auto& months = db->DAILY_DATA->lstDailyDatas;
        const int index = GameState::dailyMonthIndex;
        if (index >= 0 && index < static_cast<int>(months.size()))
            monthWins = months[static_cast<size_t>(index)].totalWin;
    }
    engine::Log::Info("Game mode: " + PlayModeName(GameState::playMode) + "--- " + std::to_string(monthWins));
    if (GameState::playMode == PlayMode::DailyMode && monthWins == GameConst::dailyWinTarget)
        GameState::isShowDailyGemAnim = true;
    if (tfmPopup) tfmPopup->gameObject().SetActive(true);
    engine::Ref<PopUpWin> self(this);
    Invoke(
        [self, serial] {
            if (self) self->Finish(serial);
        },
        kCoinsSeconds, true);
}

void PopUpWin::Finish(int serial) {
    if (serial != serial_ || !open_) return;
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), false);
    }
    // The coins were saved when the popup opened; a change of nothing makes the game screen show
    // the saved balance as they land.
    if (coins_.granted > 0 && EventHub::HasEvent(EventId::CoinChange))
        EventHub::PushEvent(EventId::CoinChange, 0);
    if (rewardEffect) rewardEffect->ShowCoinEffect(10);
    ShowUnlockGameModePopup();
    PlaySound(static_cast<int>(SoundId::GetCoin));
    ShowButtons(true);
    finished_ = true;
    if (onComplete_) {
        Callback done = std::move(onComplete_);
        onComplete_ = {};
        done();
    }
}

void PopUpWin::ShowScore() {
    const int target = GameState::scoreTarget;
    if (txtScoreTarget) txtScoreTarget->SetText(std::to_string(target));
    if (txtScoreCur) txtScoreCur->SetText("0");
    engine::Ref<engine::Text> current = txtScoreCur;
    engine::Tween::Value(0.f, static_cast<float>(target), kScoreRunSeconds,
                         [current](float v) {
                             if (current) current->SetText(std::to_string(static_cast<int>(v)));
                         })
        .SetEase(engine::Ease::Linear)
        .SetDelay(kScoreDelaySeconds)
        .SetRealtime()
        .SetLink(engine::Ref<PopUpWin>(this))
        .OnComplete([current, target] {
            if (current) current->SetText(std::to_string(target));
        });
}

void PopUpWin::ShowUnlockGameModePopup() {
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    UnlockInput in;
    in.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
    in.level = db->LEVEL.Get();
    in.unlockDaily = db->UNLOCK_DAILY.Get();
    in.unlockClassic = db->UNLOCK_CLASSIC.Get();
    in.levelUnlockDaily = Remote().LevelUnlockDaily();
    in.levelUnlockClassic = Remote().LevelUnlockClassic();
    in.gamePlayCount = GameState::gamePlayCount;
    in.numShowJourney = Remote().NumShowJourney();
    const UnlockDecision d = DecideUnlock(in);
    if (d.setUnlockDaily) db->UNLOCK_DAILY = true;
    if (d.setUnlockClassic) db->UNLOCK_CLASSIC = true;
    if (!d.setUnlockDaily && !d.setUnlockClassic)
        engine::Log::Info("Game play count: " + std::to_string(GameState::gamePlayCount) + "----- " +
                          std::to_string(in.numShowJourney));
    if (d.byGate) engine::Log::Info("Z0000000000");
    if (d.showPopup && popupUnlock) popupUnlock->ShowPopUp(100.f, 1.f);
}

void PopUpWin::HidePopUp(float, float, Callback onComplete) {
    open_ = false;
    ++serial_;  // whatever of the sequence is still due changes nothing now
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), false);
    }
    if (tfmPopup) tfmPopup->gameObject().SetActive(false);
    if (gobjWinBlockMission) gobjWinBlockMission->SetActive(false);
    if (gobjWinScoreMission) gobjWinScoreMission->SetActive(false);
    HideCover(std::move(onComplete));
}

void PopUpWin::LeaveForMode(PlayMode mode) {
    PlaySound(static_cast<int>(SoundId::Click));
    GameState::playMode = mode;
    ShowButtons(false);
    LeaveToMain(popupUnlock.Get(), "PopUpWin");
}

void PopUpWin::OnClassicClick() {
    LeaveForMode(PlayMode::ClassicNew);
}
void PopUpWin::OnDailyClick() {
    LeaveForMode(PlayMode::DailyMode);
}
void PopUpWin::OnJourneyClick() {
    LeaveForMode(PlayMode::Journey);
}
