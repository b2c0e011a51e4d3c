// When the daily reward opens. DATE_OPEN_APP is the midnight after the last day the check moved
// to; the offered days beside it keep a day from being paid twice when the clock is moved back
// and forth, and a clock that comes back costs at most one day's reward, never more.
#pragma once
#include <cstdint>

#include "game/foundation/model/DailyRewardDays.h"

struct DailyRewardCheck {
    bool open = false;          // open the reward now
    bool storeDate = false;     // write `dateOpenTicks` to DATE_OPEN_APP
    int64_t dateOpenTicks = 0;  // the midnight after today
    bool clockBack = false;     // today lies before the day of the last check
    bool daysChanged = false;   // write `days` back
    DailyRewardDays days;
};

// Days kept in the record: more than any clock trip a player is likely to make.
inline constexpr int kDailyRewardDaysKept = 64;

// `nowTicks` and `dateOpenTicks` in 100 ns ticks since 0001-01-01 UTC.
DailyRewardCheck CheckDailyReward(int64_t nowTicks, int64_t dateOpenTicks, const DailyRewardDays& days);
// The whole UTC day a tick count falls on.
int DailyRewardDayOf(int64_t ticks);
