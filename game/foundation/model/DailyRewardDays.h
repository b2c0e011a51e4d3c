// The days the daily reward has been offered on, kept beside DATE_OPEN_APP so that a clock moved
// back and forth never offers one day twice. Days are whole UTC days since 0001-01-01.
#pragma once
#include <vector>

struct DailyRewardDays {
    // The days offered (or passed over to repay a day taken ahead), the latest last.
    std::vector<int> lstOfferedDays;
    // The clock came back onto a day already offered: the next new day repays the reward taken
    // on the later date and opens nothing.
    bool skipNextDay = false;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstOfferedDays", s.lstOfferedDays);
        f("skipNextDay", s.skipNextDay);
    }
    bool operator==(const DailyRewardDays&) const = default;
};
