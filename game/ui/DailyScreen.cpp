#include "game/ui/DailyScreen.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/tween/Tween.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/modes/model/DailyCalendar.h"
#include "game/ui/RealTimeCalendar.h"

namespace {

std::string At(const std::vector<std::string>& list, int index) {
    return daily::NameAt(list, index);
}

}  // namespace

void DailyScreen::ShowScreen(std::function<void()> onComplete) {
    LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
}

void DailyScreen::LoadUI() {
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

void DailyScreen::UpdateProgressBar(int monthIndex) {
    DBController* db = Db();
    const int wins = db ? daily::MonthWins(db->DAILY_DATA.Get(), monthIndex) : 0;
    const int target = std::max(GameConst::dailyWinTarget, 1);
    if (txtTotalWin) txtTotalWin->SetText(std::to_string(wins));
    const float share = std::clamp(static_cast<float>(wins) / static_cast<float>(target), 0.f, 1.f);
    if (imgFill) imgFill->fillAmount = share;
    if (tfmHandle) {
        engine::Vector3 p = tfmHandle->localPosition();
        p.x = -handleHalfRange + 2.f * handleHalfRange * share;
        tfmHandle->SetLocalPosition(p);
    }
}

void DailyScreen::ShowGem(int monthIndex) {
    if (monthIndex < 0 || monthIndex >= daily::kMonths) return;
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
                t->SetLocalScale({0.2f, 0.2f, 1.f});
                engine::Tween::Scale(t, 1.f, kGemPopSeconds).SetRealtime().SetEase(engine::Ease::OutBack);
            },
            kGemRevealSeconds, true);
        return;
    }
    imgGem->gameObject().SetActive(earned);
}

void DailyScreen::EnableBtnPlay(bool playable) {
    if (gobjPlay) gobjPlay->SetActive(playable);
    if (gobjSolved) gobjSolved->SetActive(!playable);
}
