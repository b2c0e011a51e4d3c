/*
 * Books won daily games and keeps the saved daily records in step with the UTC date. PrepareWindow
 * and OnDailyMapComlete read the records into local copies, let the daily functions alter those,
 * and write back only what changed. Start prepares the window on the running store, and a win
 * later arrives through the IDailyWinBooker pointer.
 */
#include "game/modes/DailyModeDataController.h"

#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"

namespace {

daily::Ymd ToYmd(const engine::DateTime& d) {
    return daily::Ymd{d.Year(), d.Month(), d.Day()};
}

int64_t ToTicks(const daily::Ymd& d) {
    return engine::DateTime::FromYMD(d.year, d.month, d.day).Ticks();
}

}  // namespace

void DailyModeDataController::Start() {
    if (DBController* db = DBController::Instance().Get()) PrepareWindow(*db, Today());
}

// Clears the pointer only while it still names this object, so a booker registered later keeps its
// place.
void DailyModeDataController::OnDestroy() {
    if (IDailyWinBooker::current == this) IDailyWinBooker::current = nullptr;
}

daily::Ymd DailyModeDataController::Today() {
    return ToYmd(engine::Clock::UtcNow());
}

// The replacement date is saved at once, so the next call finds a readable one. With today at 15
// March, the window starts on 1 February.
daily::Ymd DailyModeDataController::StartDate(DBController& db) {
    if (const auto date = engine::DateTime::TryFromTicks(db.START_DATE.Get())) return ToYmd(*date);
    engine::Log::Info("START_DATE is not a date: old user");
    const daily::Ymd start = daily::FirstOfMonth(Today(), -1);
    db.START_DATE = ToTicks(start);
    return start;
}

void DailyModeDataController::PrepareWindow(DBController& db, const daily::Ymd& today) {
    DailyDataList data = db.DAILY_DATA.Get();
    const daily::WindowOpen open = daily::OpenWindow(data, StartDate(db), today);
    if (open.trim.moved) db.START_DATE = ToTicks(open.trim.start);
    if (open.changed) db.DAILY_DATA = data;
    GemMonth gems = db.GEM_MONTH.Get();
    if (daily::NormaliseGems(gems)) {
        engine::Log::Info("GEM_MONTH did not hold twelve months; it is mended");
        db.GEM_MONTH = gems;
    }
}

daily::WinResult DailyModeDataController::OnDailyMapComlete(DBController& db) {
    DailyDataList data = db.DAILY_DATA.Get();
    GemMonth gems = db.GEM_MONTH.Get();
    const int month = GameState::dailyMonthIndex;
    // BookWin alters only the local copies, so the early return below leaves the store as it was.
    const daily::WinResult r =
        daily::BookWin(data, gems, DailyLevelState::dailyDataIndex, month, GameConst::dailyWinTarget);
    engine::Log::Info("====== " + std::to_string(month) + "===== " + std::to_string(GameState::dailyDay));
    if (!r.booked) {
        engine::Log::Info("Daily win not booked: day " + std::to_string(DailyLevelState::dailyDataIndex) +
                          " is already won or out of range");
        return r;
    }
    if (r.gemGiven) {
        db.GEM_MONTH = gems;
        engine::Log::Info("Give Gem this index month: " + std::to_string(month));
        GameState::isDailyGemGot = true;
    }
    db.DAILY_DATA = data;
    return r;
}

void DailyModeDataController::OnDailyMapComlete() {
    if (DBController* db = DBController::Instance().Get()) OnDailyMapComlete(*db);
}
