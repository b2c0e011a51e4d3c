/*
 * Fills the day grid for one month at a time and publishes the chosen day through the shared
 * GameState and DailyLevelState. InitilizeCalendar has to run first, since it sets today_ and
 * start_, which every later build works from. It and SwitchMonth both go through Build, which
 * makes view_ and paints it, and then through UpdateCurrentLevelData, which marks the cell and
 * hands over its level and record. A press on a day needs only that last step, because the month
 * on show stays the same.
 */
#include "game/ui/RealTimeCalendar.h"

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/ui/DailyScreen.h"

namespace {

// The day numbers' ink: full for a playable day, faded for one that cannot be played.
const engine::Color kDayInk(0.4f, 0.21f, 0.12f, 1.f);
const engine::Color kDayInkDisabled(0.4f, 0.21f, 0.12f, 0.4f);
const engine::Color kSolvedInk = engine::Color::FromHex(0xFFFFFF);

}  // namespace

void RealTimeCalendar::Inject(engine::DiContainer& container) {
    translate_ = container.TryResolveRef<TranslateController>();
}

std::vector<std::string> RealTimeCalendar::MonthNames() const {
    std::vector<std::string> names;
    if (translate_) names = translate_->LstStrText(ListTextId::LT_Month);
    // A missing controller or a list that is too short ends here: the whole list is replaced by
    // the English names, so no month is left without one.
    if (names.size() < static_cast<size_t>(daily::kMonths)) {
        names = {"January", "February", "March",     "April",   "May",      "June",
                 "July",    "August",   "September", "October", "November", "December"};
    }
    return names;
}

std::vector<std::string> RealTimeCalendar::WeekdayNames() const {
    std::vector<std::string> names;
    if (translate_) names = translate_->LstStrText(ListTextId::LT_Weekday);
    if (names.size() < 7) names = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return names;
}

void RealTimeCalendar::InitilizeCalendar() {
    today_ = DailyModeDataController::Today();
    DBController* db = DBController::Instance().Get();
    if (db) {
        // The window is prepared before its start is read back from the same database.
        DailyModeDataController::PrepareWindow(*db, today_);
        start_ = DailyModeDataController::StartDate(*db);
    } else {
        start_ = daily::FirstOfMonth(today_, -1);
    }
    // Zero-based, so March is 2. It must be set before UpdateCurrentLevelData, which passes it to
    // the daily screen's progress bar and gem.
    GameState::dailyMonthIndex = today_.month - 1;
    Build(today_.year, today_.month);
    UpdateCurrentLevelData(daily::SelectCell(view_, today_.day));
}

// Works on a local copy of the saved records. Without a database the month is built from an empty
// list and nothing is stored.
void RealTimeCalendar::Build(int year, int month) {
    DailyDataList data;
    DBController* db = DBController::Instance().Get();
    if (db) data = db->DAILY_DATA.Get();
    daily::PadLoaded(data);
    // Taken after the padding, so only records added by BuildMonth count as growth here; the
    // comparison below also catches edits that keep the size.
    const size_t before = data.lstDailyDatas.size();
    view_ = daily::BuildMonth(data, year, month, start_, today_);
    if (db && (data.lstDailyDatas.size() != before || !(data == db->DAILY_DATA.Get()))) db->DAILY_DATA = data;
    Paint();
}

void RealTimeCalendar::Paint() {
    const std::vector<std::string> names = MonthNames();
    if (txtMonthAndYear)
        txtMonthAndYear->SetText(daily::NameAt(names, view_.month - 1) + " " + std::to_string(view_.year));
    const std::vector<std::string> weekdays = WeekdayNames();
    for (size_t i = 0; i < lstWeekday.size() && i < weekdays.size(); ++i)
        if (lstWeekday[i]) lstWeekday[i]->SetText(weekdays[i]);
    if (btnPrevMonth) btnPrevMonth->SetInteractable(view_.prevEnabled);
    if (btnNextMonth) btnNextMonth->SetInteractable(view_.nextEnabled);
    // Stops at the shorter of the two lists, so a scene with fewer cells than the view is painted
    // as far as it goes.
    for (size_t k = 0; k < lstDays.size() && k < view_.cells.size(); ++k) {
        const daily::DayCell& c = view_.cells[k];
        CalendarDay& d = lstDays[k];
        if (d.text) {
            d.text->SetText(c.inMonth ? std::to_string(c.day) : std::string());
            // Solved wins over playable: a solved day that cannot be played gets the white ink,
            // while its button stays dead.
            d.text->color = c.solved ? kSolvedInk : (c.playable ? kDayInk : kDayInkDisabled);
        }
        if (d.image) d.image->gameObject().SetActive(c.inMonth);
        if (d.button) d.button->SetInteractable(c.inMonth && c.playable);
        if (d.solvedMark) d.solvedMark->SetActive(c.inMonth && c.solved);
        // Every mark is cleared here, so UpdateCurrentLevelData has to run after Paint to put the
        // chosen one back.
        if (d.selectMark) d.selectMark->SetActive(false);
    }
}

void RealTimeCalendar::SwitchMonth(int direction) {
    // Negative odd values count as odd too: -1 % 2 is -1, not 0, and so asks for the next month.
    const bool next = direction % 2 != 0;
    if (next ? !view_.nextEnabled : !view_.prevEnabled) return;
    const daily::Ymd shown = daily::FirstOfMonth(daily::Ymd{view_.year, view_.month, 1}, next ? 1 : -1);
    GameState::dailyMonthIndex = shown.month - 1;
    Build(shown.year, shown.month);
    UpdateCurrentLevelData(daily::SelectCell(view_, today_.day));
    engine::Log::Info("Month Cur === " + std::to_string(GameState::dailyMonthIndex));
}

void RealTimeCalendar::OnDatePressed(int cell) {
    if (cell < 0 || cell >= daily::kCells) return;
    const daily::DayCell& c = view_.cells[static_cast<size_t>(cell)];
    if (!c.inMonth || !c.playable) return;
    UpdateCurrentLevelData(cell);
    GameState::dailyDay = c.day;
}

void RealTimeCalendar::UpdateCurrentLevelData(int cell) {
    if (cell < 0 || cell >= daily::kCells) return;
    // Takes the mark off the old cell while dayInMonthIndex still points to it; the index is -1
    // until the first choice.
    if (dayInMonthIndex >= 0 && static_cast<size_t>(dayInMonthIndex) < lstDays.size() &&
        lstDays[static_cast<size_t>(dayInMonthIndex)].selectMark)
        lstDays[static_cast<size_t>(dayInMonthIndex)].selectMark->SetActive(false);
    dayInMonthIndex = cell;
    const daily::DayCell& c = view_.cells[static_cast<size_t>(cell)];
    DailyLevelState::levelId = c.levelId;
    DailyLevelState::dailyDataIndex = c.dataIndex;
    if (static_cast<size_t>(cell) < lstDays.size() && lstDays[static_cast<size_t>(cell)].selectMark)
        lstDays[static_cast<size_t>(cell)].selectMark->SetActive(true);
    if (dailyScreen) {
        dailyScreen->EnableBtnPlay(daily::CanPlay(view_, cell));
        dailyScreen->UpdateProgressBar(GameState::dailyMonthIndex);
        dailyScreen->ShowGem(GameState::dailyMonthIndex);
    }
}
