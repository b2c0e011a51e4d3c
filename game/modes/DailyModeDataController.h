// Keeps the daily mode's saved records: the calendar window's start (START_DATE), the month blocks
// of day records (DAILY_DATA) and the month gems (GEM_MONTH). On start it makes a loaded list
// safe and moves the window to the clock (the month blocks stay, whatever the clock did); a won
// daily game is booked here.
#pragma once
#include "game/board/IDailyWinBooker.h"
#include "game/foundation/Singleton.h"
#include "game/modes/model/DailyCalendar.h"

class DBController;

class DailyModeDataController : public Utils::Singleton<DailyModeDataController>, public IDailyWinBooker {
public:
    void Start() override;
    void OnDestroy() override;
    // The board's call on a won daily game.
    void BookDailyWin() override { OnDailyMapComlete(); }

    // Today in UTC, from the device clock.
    static daily::Ymd Today();
    // The window's first day; an unreadable saved date is replaced by the first of last month.
    static daily::Ymd StartDate(DBController& db);
    // Pads a short saved list and trims the window to `today` (daily::OpenWindow). Saves only what
    // changed.
    static void PrepareWindow(DBController& db, const daily::Ymd& today);
    // Books the chosen day (DailyLevelState) of the shown month (GameState::dailyMonthIndex) as
    // won; the month's win target earns its gem. Saves.
    static daily::WinResult OnDailyMapComlete(DBController& db);
    // The same on the running store, when there is one.
    static void OnDailyMapComlete();

protected:
    void InitSingleton() override { IDailyWinBooker::current = this; }
};
