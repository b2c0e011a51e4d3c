/*
 * Draws the daily mode's screen: win count, progress bar, month gem and the overlay for a gem just
 * won. LoadUI leaves the month to the calendar, or draws the one in GameState itself when there is
 * no calendar. ShowGem and ShowAnimGetGem each clear a flag in GameState as they start their
 * animation, so it runs once for each time the flag is set. Their delayed steps carry a serial
 * number and do nothing when a newer call has taken over.
 */
#include "game/ui/DailyScreen.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/modes/model/DailyCalendar.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/RealTimeCalendar.h"

namespace {

std::string At(const std::vector<std::string>& list, int index) {
    return daily::NameAt(list, index);
}

}  // namespace

void DailyScreen::Inject(engine::DiContainer& container) {
    ScreenBase::Inject(container);
    // Optional: ShowScreen checks it and skips the tutorial step when there is none.
    modeTuto_ = container.TryResolveRef<ModeTutoController>();
}

void DailyScreen::ShowScreen(std::function<void()> onComplete) {
    // The month of the game just won: the calendar goes back to today's month as it loads.
    const int playedMonth = GameState::dailyMonthIndex;
    LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
    if (modeTuto_) modeTuto_->ShowPresentDaily();
    ShowAnimGetGem(playedMonth);
}

void DailyScreen::LoadUI() {
    // The day is taken in UTC, and is set before the calendar is initialised below.
    GameState::dailyDay = engine::Clock::UtcNow().Day();
    if (txtMaxWin) txtMaxWin->SetText("/" + std::to_string(GameConst::dailyWinTarget));
    ScreenBase::LoadUI();
    // The calendar chooses today and refreshes the bar and the gem through this screen.
    if (calendar) {
        calendar->InitilizeCalendar();
    } else {
        UpdateProgressBar(GameState::dailyMonthIndex);
        ShowGem(GameState::dailyMonthIndex);
    }
}

void DailyScreen::OnCheatWinDaiLyClick() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
    DailyModeDataController::OnDailyMapComlete();
    // Redraws the bar and the gem from DAILY_DATA as it stands after the call above.
    LoadUI();
}

void DailyScreen::UpdateProgressBar(int monthIndex) {
    DBController* db = Db();
    const int wins = db ? daily::MonthWins(db->DAILY_DATA.Get(), monthIndex) : 0;
    // A target of 0 would break the division below, so at least 1 is used.
    const int target = std::max(GameConst::dailyWinTarget, 1);
    if (txtTotalWin) txtTotalWin->SetText(std::to_string(wins));
    const float share = std::clamp(static_cast<float>(wins) / static_cast<float>(target), 0.f, 1.f);
    if (imgFill) imgFill->fillAmount = share;
    if (tfmHandle) {
        engine::Vector3 p = tfmHandle->localPosition();
        // Maps a share of 0..1 to -handleHalfRange..handleHalfRange: 5 wins of 20 give 0.25, which
        // is half of handleHalfRange to the left of the middle.
        p.x = -handleHalfRange + 2.f * handleHalfRange * share;
        tfmHandle->SetLocalPosition(p);
    }
}

void DailyScreen::ShowGem(int monthIndex) {
    if (monthIndex < 0 || monthIndex >= daily::kMonths) return;
    // Outdates a reveal still waiting from an earlier call. An invalid month returns before this
    // and leaves that reveal in force.
    ++gemSerial_;
    DBController* db = Db();
    const int wins = db ? daily::MonthWins(db->DAILY_DATA.Get(), monthIndex) : 0;
    const bool earned = wins >= GameConst::dailyWinTarget;
    if (imgBlockGem)
        imgBlockGem->SetSprite(At(earned ? lstSprGemCoverUnlock : lstSprGemCoverLock, monthIndex));
    if (!imgGem) return;
    imgGem->SetSprite(At(lstSprGem, monthIndex));
    // The game that just reached the target: the gem appears after a moment, with a pop.
    if (wins == GameConst::dailyWinTarget && GameState::isDailyGemGot) {
        GameState::isDailyGemGot = false;
        imgGem->gameObject().SetActive(false);
        engine::Ref<DailyScreen> self(this);
        const int serial = gemSerial_;
        Invoke(
            [self, serial] {
                if (!self || serial != self->gemSerial_ || !self->imgGem) return;
                engine::Ref<engine::Transform> t(&self->imgGem->transform());
                self->imgGem->gameObject().SetActive(true);
                // Starts small so that growth to full size reads as a pop; OutBack briefly
                // overshoots 1 before settling.
                t->SetLocalScale({0.2f, 0.2f, 1.f});
                engine::Tween::Scale(t, 1.f, kGemPopSeconds).SetRealtime().SetEase(engine::Ease::OutBack);
            },
            kGemRevealSeconds, true);
        // Leaves the gem hidden for now; going on would show it at once, ahead of the reveal.
        return;
    }
    imgGem->gameObject().SetActive(earned);
}

void DailyScreen::ShowAnimGetGem() {
    ShowAnimGetGem(GameState::dailyMonthIndex);
}

void DailyScreen::ShowAnimGetGem(int month) {
    if (!GameState::isShowDailyGemAnim) return;
    // Cleared before the month is checked, so a bad month is logged once and not again at each
    // showing.
    GameState::isShowDailyGemAnim = false;
    if (month < 0 || month >= daily::kMonths) {
        engine::Log::Warning("DailyScreen: no month " + std::to_string(month) + " for the gem picture");
        return;
    }
    if (imgBlockGetGemAnim) imgBlockGetGemAnim->SetSprite(At(lstSprGemCoverUnlock, month));
    if (imgGetGemAnim) imgGetGemAnim->SetSprite(At(lstSprGem, month));
    // Numbers this showing, so that the delayed HideGetGem of an earlier one no longer matches and
    // cannot close it too soon.
    const int serial = ++getGemSerial_;
    if (imgGetGem) {
        // A fade still running on this image is stopped first, or it would go on changing the
        // alpha set here.
        engine::Tween::KillTarget(*imgGetGem);
        engine::Color c = imgGetGem->color;
        c.a = 0.f;
        imgGetGem->color = c;
        imgGetGem->gameObject().SetActive(true);
        engine::UITween::Fade(*imgGetGem, kGetGemAlpha, kGetGemFadeInSeconds)
            .SetEase(engine::Ease::Linear)
            .SetRealtime();
    }
    if (gobjAnimGetGem) {
        gobjAnimGetGem->SetActive(true);
        // The gem lands with a pop.
        engine::Ref<engine::Transform> t(&gobjAnimGetGem->transform());
        engine::Tween::KillTarget(t);
        t->SetLocalScale({0.3f, 0.3f, 1.f});
        engine::Tween::Scale(t, 1.f, kGemPopSeconds).SetRealtime().SetEase(engine::Ease::OutBack);
    }
    engine::Ref<DailyScreen> self(this);
    Invoke(
        [self, serial] {
            if (self) self->HideGetGem(serial);
        },
        kGetGemHoldSeconds, true);
}

void DailyScreen::HideGetGem(int serial) {
    if (serial != getGemSerial_) return;
    if (gobjAnimGetGem) gobjAnimGetGem->SetActive(false);
    if (!imgGetGem) return;
    engine::Ref<engine::Image> backdrop(imgGetGem);
    // The gem picture goes at once, but the backdrop stays active until its fade ends, or the fade
    // would not be seen.
    engine::UITween::Fade(*imgGetGem, 0.f, kGetGemFadeOutSeconds)
        .SetEase(engine::Ease::Linear)
        .SetRealtime()
        .OnComplete([backdrop] {
            if (backdrop) backdrop->gameObject().SetActive(false);
        });
}

void DailyScreen::EnableBtnPlay(bool playable) {
    // The two objects are opposites: a playable day shows the first and hides the second.
    if (gobjPlay) gobjPlay->SetActive(playable);
    if (gobjSolved) gobjSolved->SetActive(!playable);
}
