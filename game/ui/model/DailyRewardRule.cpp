#include "game/ui/model/DailyRewardRule.h"

#include <algorithm>

#include "game/ui/model/PopUpRules.h"

namespace {

constexpr int64_t kDay = int64_t{864'000'000'000};  // 100 ns ticks in a day

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool Offered(const DailyRewardDays& days, int day) {
    return std::find(days.lstOfferedDays.begin(), days.lstOfferedDays.end(), day) !=
           days.lstOfferedDays.end();
}

void Remember(DailyRewardDays& days, int day) {
    auto& list = days.lstOfferedDays;
    list.erase(std::remove(list.begin(), list.end(), day), list.end());
    list.push_back(day);
    if (list.size() > static_cast<size_t>(kDailyRewardDaysKept))
        list.erase(list.begin(), list.end() - kDailyRewardDaysKept);
}

}  // namespace

int DailyRewardDayOf(int64_t ticks) {
    return static_cast<int>(FloorDiv(ticks, kDay));
}

DailyRewardCheck CheckDailyReward(int64_t nowTicks, int64_t dateOpenTicks, const DailyRewardDays& days) {
    DailyRewardCheck r;
    r.days = days;
    const int today = DailyRewardDayOf(nowTicks);
    // DATE_OPEN_APP is the midnight after the day of the last check.
    const int lastDay = DailyRewardDayOf(dateOpenTicks - 1);
    if (nowTicks > dateOpenTicks) {
        r.storeDate = true;
        r.dateOpenTicks = NextMidnightTicks(nowTicks);
        if (Offered(days, today)) {
            // Reached again after the clock went back: it was paid, and it stands for the day a
            // reward was taken ahead.
            r.days.skipNextDay = false;
        } else if (days.skipNextDay) {
            r.days.skipNextDay = false;
            Remember(r.days, today);
        } else {
            r.open = true;
            Remember(r.days, today);
        }
    } else if (today < lastDay) {
        // The clock went back. Nothing opens; the check follows the clock, so the next day opens
        // again, unless today was paid already: then the reward of the later date was taken
        // ahead, and the next new day repays it.
        r.clockBack = true;
        r.storeDate = true;
        r.dateOpenTicks = NextMidnightTicks(nowTicks);
        if (Offered(days, today)) {
            r.days.skipNextDay = true;
        } else {
            r.days.skipNextDay = false;
            Remember(r.days, today);
        }
    }
    r.daysChanged = !(r.days == days);
    return r;
}
