/*
 * Checks the calendar arithmetic of DateTime and the clock that tests can pin. A time is a count
 * of ticks from the first day of year 1, and the tests convert it to calendar fields and back,
 * shift it, and push it past both ends of its range. Known dates pin the absolute values, while
 * the walk over all days catches slips between them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/DateTime.h"

using engine::Clock;
using engine::DateTime;
using engine::DayOfWeek;

TEST(DateTime, KnownDatesAndTheirTicks) {
    struct Case {
        int y, m, d, h, mi, s;
        int64_t ticks;
        DayOfWeek weekday;
    };
    // A tick is 100 nanoseconds, ten million to the second. 1970 begins 719,162 days after year 1,
    // and times 864,000,000,000 ticks a day that gives the value shown. The last row is 9,999,999
    // ticks short of the maximum because it is the start of the final second.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000LL, DayOfWeek::Thursday},
        {2000, 2, 29, 12, 30, 15, 630'874'242'150'000'000LL, DayOfWeek::Tuesday},
        {2025, 6, 1, 0, 0, 0, 638'843'328'000'000'000LL, DayOfWeek::Sunday},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const DateTime t = DateTime::FromYMD(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.weekday);
        EXPECT_EQ(t.Date(), DateTime::FromYMD(c.y, c.m, c.d));
    }
}

TEST(DateTime, EveryDayRoundTripsThroughTicks) {
    // Walks the whole range a day at a time; any slip in the calendar maths shows as a mismatch.
    int y = 1, m = 1, d = 1;
    // The number of days from the start of year 1 to the end of year 9999.
    for (int64_t day = 0; day < 3'652'059; ++day) {
        // One tick past midnight, so the fields must be found by rounding down and not only on
        // exact multiples of a day.
        const DateTime t(day * DateTime::TicksPerDay + 1);
        ASSERT_EQ(t.Year(), y);
        ASSERT_EQ(t.Month(), m);
        ASSERT_EQ(t.Day(), d);
        // Sunday is 0 and day 0 is a Monday, hence the shift by one: day 6 gives 7 % 7 = 0, a
        // Sunday.
        ASSERT_EQ(static_cast<int>(t.DayOfWeek()), static_cast<int>((day + 1) % 7));
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            // The comma joins both steps under the one condition, so the year moves on only when
            // the month wraps.
            if (++m > 12) m = 1, ++y;
        }
    }
}

TEST(DateTime, DaysInMonthAndLeapYears) {
    struct Case {
        int y, m, days;
    };
    // 1900 and 2000 cover the century rule: a year divisible by 100 is a leap year only if 400
    // divides it too.
    const Case cases[] = {{2025, 1, 31}, {2025, 2, 28}, {2024, 2, 29}, {1900, 2, 28},
                          {2000, 2, 29}, {2025, 4, 30}, {2025, 12, 31}};
    for (const Case& c : cases) EXPECT_EQ(DateTime::DaysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
    EXPECT_THROW(DateTime::DaysInMonth(2025, 13), std::out_of_range);
}

TEST(DateTime, ArithmeticAcrossMonthAndYearEnds) {
    const DateTime jan31 = DateTime::FromYMD(2024, 1, 31, 8, 0, 0);
    EXPECT_EQ(jan31.AddMonths(1), DateTime::FromYMD(2024, 2, 29, 8, 0, 0));  // clamped to the month's end
    EXPECT_EQ(jan31.AddMonths(-1), DateTime::FromYMD(2023, 12, 31, 8, 0, 0));
    EXPECT_EQ(jan31.AddMonths(-13), DateTime::FromYMD(2022, 12, 31, 8, 0, 0));
    EXPECT_EQ(jan31.AddMonths(11), DateTime::FromYMD(2024, 12, 31, 8, 0, 0));
    EXPECT_EQ(jan31.AddDays(1), DateTime::FromYMD(2024, 2, 1, 8, 0, 0));
    // Fractions of a day count: 31 days back is 31 December at 08:00, and another 12 hours gives
    // 30 December at 20:00.
    EXPECT_EQ(jan31.AddDays(-31.5), DateTime::FromYMD(2023, 12, 30, 20, 0, 0));
    EXPECT_EQ(jan31.AddSeconds(16 * 3600), DateTime::FromYMD(2024, 2, 1, 0, 0, 0));
    EXPECT_EQ(DateTime::FromUnixSeconds(86'400).ToUnixSeconds(), 86'400);
    EXPECT_EQ(DateTime::FromYMD(2024, 2, 29, 1, 2, 3).ToIsoString(), "2024-02-29T01:02:03Z");
}

// Both ends of the range are refused whether the value is given directly or reached by arithmetic.
// TryFromTicks reports the same failure as an empty optional instead of an exception.
TEST(DateTime, OutOfRangeIsRefused) {
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_EQ(DateTime::TryFromTicks(-5), std::nullopt);
    EXPECT_EQ(DateTime::TryFromTicks(42)->Ticks(), 42);
    EXPECT_THROW(DateTime::FromYMD(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::FromYMD(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(0).AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromYMD(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(Clock, TestsCanPinTheCurrentTime) {
    const DateTime pinned = DateTime::FromYMD(2025, 5, 15, 10, 0, 0);
    Clock::SetUtcNowForTests(pinned);
    EXPECT_EQ(DateTime::UtcNow(), pinned);
    // The pinned time is shared by the whole process, so it must be released or later tests would
    // read it too. The check below shows that the clock no longer stands at a fixed early date.
    Clock::SetUtcNowForTests(std::nullopt);
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}
