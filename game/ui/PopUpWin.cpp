/*
 * Runs the win sequence from the booked win to the final buttons: ShowPopUp, OnCoverShown,
 * AfterCelebration, Continue, Finish. Each step schedules or calls the next with the serial of its
 * show and does nothing once serial_ has changed or the popup is closed. The review or
 * interstitial is decided in AfterCelebration, and each outcome leads to Continue, since the panel
 * and buttons appear only after it. The result shown comes from WinBooking, while the mode,
 * mission and counters are read from GameState.
 */
#include "game/ui/PopUpWin.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Effects.h"
#include "game/board/BoardController.h"
#include "game/board/CharController.h"
#include "game/board/IDataCondition.h"
#include "game/board/WinBooking.h"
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

// Gathers what the interstitial rule needs. A booked win replaces the saved progress: if winning
// level 9 moved the saved level to 10, the rule still sees 9. The daily play count stays as saved.
InterContext InterNow() {
    InterContext c;
    c.mode = GameState::playMode;
    c.levelStartInter = Remote().LevelStartInter();
    if (DBController* db = DBController::Instance().Get()) {
        c.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
        c.level = db->LEVEL.Get();
        c.dailyGamePlayCount = db->DAILY_GAME_PLAY_COUNT.Get();
    }
    // The progress the game was won at, before the win's booking moved it on.
    if (const BookedWin* win = WinBooking::Current()) {
        c.highestModeUnlock = win->highestModeBefore;
        c.level = win->levelBefore;
    }
    return c;
}

}  // namespace

// An ads popup set on this object comes first; otherwise the shared one is used.
PopUpAds& PopUpWin::Ads() const {
    return ads ? *ads : PopUpAds::Main();
}

void PopUpWin::Start() {
    ShowButtons(true);
    // An unlock popup already opened before this Start runs is left visible.
    if (popupUnlock && popupUnlock->tfmPopup && !popupUnlock->IsOpen())
        popupUnlock->tfmPopup->gameObject().SetActive(false);
}

void PopUpWin::ShowButtons(bool shown) {
    if (btnNext) btnNext->gameObject().SetActive(shown);
    if (btnHome) btnHome->gameObject().SetActive(shown);
}

// Without an image, a translator or pictures, the banner keeps what it shows.
void PopUpWin::PickCongrats() {
    if (!imgCongrats) return;
    TranslateController* translate = Translate();
    const std::vector<LocalizedPicture>* pictures =
        translate ? translate->LstSprite(ListSpriteId::LS_Congrats) : nullptr;
    if (!pictures || pictures->empty()) return;
    // The pick is used as an index without a check, so the upper bound must be exclusive: four
    // pictures give 0 to 3.
    const int pick = engine::Random::Range(0, static_cast<int>(pictures->size()));
    const LocalizedPicture& picture = (*pictures)[static_cast<size_t>(pick)];
    TranslateController::ShowPicture(*imgCongrats, picture);
    if (txtCongrats) PictureWords::ShowWordsOf(*txtCongrats, picture);
}

void PopUpWin::GrantAtOpen() {
    // The board booked the win (its coins with the rest of it) when it decided it; the popup shows
    // that booking and pays nothing itself. Opened without that decision, it books the win now.
    const BookedWin& win = WinBooking::Book();
    // Kept for Finish, which announces the coins only if some were granted.
    coins_ = win.coins;
    if (txtCoinWin) txtCoinWin->SetText(std::to_string(coins_.granted));
    // The daily mode leaves the level label untouched.
    if (txtLevel && GameState::playMode != PlayMode::DailyMode)
        txtLevel->SetText(std::to_string(win.shownLevel));
}

// The position and duration are ignored: this popup does not slide, and its panel appears in place
// in Continue. onComplete waits until Finish and is dropped if the popup is hidden first.
void PopUpWin::ShowPopUp(float, float, Callback onComplete) {
    open_ = true;
    finished_ = false;
    lastStep_ = PostWinStep::None;
    onComplete_ = std::move(onComplete);
    const int serial = ++serial_;
    // The buttons stay hidden until Finish, so the player cannot leave halfway through the
    // sequence.
    ShowButtons(false);
    PickCongrats();
    // Must come before InterNow, which reads the booked win to get the progress from before it.
    GrantAtOpen();

    const InterContext inter = InterNow();
    if (GameState::playMode == PlayMode::LevelMode) GameState::isInterOnLevel = IsInterAfterWin(inter);
    if (GameState::playMode == PlayMode::DailyMode) GameState::isInterOnDaily = IsInterAfterWin(inter);
    // Decided once here and kept, so progress that changes during the celebration cannot alter the
    // choice made in AfterCelebration.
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
    // Counted once the cover is up and before the gates in AfterCelebration and the unlock check
    // in Finish read it. A show closed earlier adds nothing.
    GameState::gamePlayCount += 1;
    // The fairy flies in over the cover and celebrates the kind of mission that was met.
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), true);
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        // Chosen now and captured by value, so a mission flag that changes during the flight does
        // not switch the cheer.
        const FairyAnim cheer = GameState::isBlockMission ? FairyAnim::win_gem : FairyAnim::win_score;
        fairy->SetFairyPos(kFairyInX, kFairyInY, kFairyFlySeconds, [cheer] {
            if (auto f = CharController::Instance()) f->ShowAnimation(cheer, true);
        });
    }
    // Exactly one of the two banners is on, and both are set each time so that the last win's
    // banner goes off.
    if (gobjWinBlockMission) gobjWinBlockMission->SetActive(GameState::isBlockMission);
    if (gobjWinScoreMission) gobjWinScoreMission->SetActive(!GameState::isBlockMission);
    if (GameState::isBlockMission) ShowGemGoal();
    // The score runs for block missions too, although its banner is then off.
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
    // The count gate is tested only for a win that allows an ad, and the ad's availability only
    // when both hold.
    const bool interGate = isShowInter_ && CountGate(Remote().GameplayToShowInterAd(), count);
    // The decision gets the raw numbers as well as the combined gate, and the result is kept in
    // lastStep_.
    lastStep_ = DecidePostWin(count, Remote().NumToShowReview(), Remote().GameplayToShowInterAd(),
                              isShowInter_, interGate && Ads().IsInterstitialAvailable());
    engine::Ref<PopUpWin> self(this);
    // Every case has to reach Continue; a step that did not would leave the cover up with no panel
    // and no buttons.
    switch (lastStep_) {
        case PostWinStep::Review:
            // The sequence does not wait for the review's answer and goes straight on.
            if (auto review = InAppReviewController::Instance()) review->ReviewRequest();
            Continue(serial);
            return;
        case PostWinStep::Interstitial:
            // Whatever the ad answers, or when it never answers, the sequence goes on.
            PopUpAds::AwaitAd(
                *this,
                [self](PopUpAds::ResultCallback cb) {
                    // The first function starts the ad and the second takes its result. The second
                    // carries the serial, so an ad that ends after the popup was hidden changes
                    // nothing.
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
        // A month index outside the list counts as 0 wins instead of reading past the end.
        if (index >= 0 && index < static_cast<int>(months.size()))
            monthWins = months[static_cast<size_t>(index)].totalWin;
    }
    engine::Log::Info("Game mode: " + PlayModeName(GameState::playMode) + "--- " + std::to_string(monthWins));
    // Tested for equality, so the gem animation is asked for only when the month's wins stand
    // exactly at the target, not one below or above it.
    if (GameState::playMode == PlayMode::DailyMode && monthWins == GameConst::dailyWinTarget)
        GameState::isShowDailyGemAnim = true;
    // The panel turns on here, while the buttons and coins wait another kCoinsSeconds for Finish.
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
    // The fairy is hidden and seated back before the unlock popup can open.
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
    // Set before the callback runs, so the callback already sees the sequence as finished.
    finished_ = true;
    if (onComplete_) {
        // Moved out and cleared first, so it runs once and a callback that opens the popup again
        // does not have its new onComplete wiped.
        Callback done = std::move(onComplete_);
        onComplete_ = {};
        done();
    }
}

void PopUpWin::ShowGemGoal() {
    const IDataCondition* conditions = IDataCondition::Current();
    // If no level data is held, the banner is worked out from an empty board.
    const WinGemBanner banner =
        WinGemBannerFor(conditions && conditions->HoldsLevel() ? conditions->BoardData() : BoardDataModel{});
    if (imgWinGem) {
        // The gem type is an index into lstSprGem. With six sprites, types 0 to 5 use their own,
        // while -1 or 6 falls back to sprCollectGem. An empty name leaves the image as it is.
        const bool byColour = banner.gemType >= 0 && banner.gemType < static_cast<int>(lstSprGem.size());
        const std::string& sprite = byColour ? lstSprGem[static_cast<size_t>(banner.gemType)] : sprCollectGem;
        if (!sprite.empty()) imgWinGem->SetSprite(sprite);
    }
    if (txtWinGem) {
        txtWinGem->SetText(std::to_string(banner.count));
        // A count of 0 hides the number instead of showing "0".
        txtWinGem->gameObject().SetActive(banner.count > 0);
    }
}

void PopUpWin::ShowScore() {
    const int target = GameState::scoreTarget;
    // The count runs up to the score the game reached, which the winning move may take past the
    // target.
    int reached = target;
    // With a target of 1000 and a board score of 1150 the count runs to 1150. A lower score, or no
    // board in the scene, gives 1000, so it never ends below the target.
    if (const BoardController* board = engine::FindObjectOfType<BoardController>())
        reached = std::max(target, board->ScoreMission());
    if (txtScoreTarget) txtScoreTarget->SetText(std::to_string(target));
    if (txtScoreCur) txtScoreCur->SetText("0");
    // The tween's functions hold the label itself and check it on each call, so they do not need
    // the popup.
    engine::Ref<engine::Text> current = txtScoreCur;
    // The running value is a float cut down to a whole number, so the completion step writes the
    // exact integer last.
    engine::Tween::Value(0.f, static_cast<float>(reached), kScoreRunSeconds,
                         [current](float v) {
                             if (current) current->SetText(std::to_string(static_cast<int>(v)));
                         })
        .SetEase(engine::Ease::Linear)
        .SetDelay(kScoreDelaySeconds)
        .SetRealtime()
        .SetLink(engine::Ref<PopUpWin>(this))
        .OnComplete([current, reached] {
            if (current) current->SetText(std::to_string(reached));
        });
}

// Copies the saved progress and the remote limits into one input, lets DecideUnlock choose, then
// applies the answer. Without the database nothing is unlocked or shown.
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
    // The flags are only ever set here, never cleared, and they are stored before the unlock popup
    // opens.
    if (d.setUnlockDaily) db->UNLOCK_DAILY = true;
    if (d.setUnlockClassic) db->UNLOCK_CLASSIC = true;
    if (!d.setUnlockDaily && !d.setUnlockClassic)
        engine::Log::Info("Game play count: " + std::to_string(GameState::gamePlayCount) + "----- " +
                          std::to_string(in.numShowJourney));
    if (d.byGate) engine::Log::Info("Z0000000000");
    if (d.showPopup && popupUnlock) popupUnlock->ShowPopUp(100.f, 1.f);
}

// Closes at once, without the base slide-out, so it has to clear open_ itself. The position and
// duration are ignored, and onComplete is handed to the cover's fade.
void PopUpWin::HidePopUp(float, float, Callback onComplete) {
    open_ = false;
    ++serial_;  // whatever of the sequence is still due changes nothing now
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), false);
    }
    if (tfmPopup) tfmPopup->gameObject().SetActive(false);
    // Both banners go off, whichever mission was won, so neither is left for the next opening.
    if (gobjWinBlockMission) gobjWinBlockMission->SetActive(false);
    if (gobjWinScoreMission) gobjWinScoreMission->SetActive(false);
    HideCover(std::move(onComplete));
}

void PopUpWin::LeaveForMode(PlayMode mode) {
    PlaySound(static_cast<int>(SoundId::Click));
    // The mode is stored before leaving starts, and the buttons are then hidden so that a second
    // choice cannot replace it.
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
