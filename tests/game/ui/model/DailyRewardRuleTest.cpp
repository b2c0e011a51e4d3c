// The daily reward's once-a-day rule on clocks that move: a table of launch dates, each with
// whether the reward opens, played from a first launch on the same record the game keeps.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "game/ui/model/DailyRewardRule.h"

namespace {

using engine::DateTime;

struct Launch {
    DateTime at;
    bool opens;
};

struct Player {
    int64_t dateOpen = DateTime::FromYMD(2026, 6, 15).Ticks();  // a first launch on 15 June
    DailyRewardDays days;

    bool Launch(const DateTime& at) {
        const DailyRewardCheck r = CheckDailyReward(at.Ticks(), dateOpen, days);
        if (r.storeDate) dateOpen = r.dateOpenTicks;
        if (r.daysChanged) days = r.days;
        return r.open;
    }
};

DateTime June(int day, int hour = 10) {
    return DateTime::FromYMD(2026, 6, day, hour, 0);
}

TEST(DailyRewardClock, ClockSequences) {
    struct Case {
        const char* name;
        std::vector<Launch> launches;
    };
    const Case cases[] = {
        {"one launch a day, and a second one the same day",
         {{June(15), true}, {June(15, 22), false}, {June(16, 8), true}, {June(17), true}}},
        {"a day already claimed stays claimed after a launch the day before",
         {{June(15), true}, {June(14), false}, {June(15, 18), false}, {June(16), true}}},
        {"five days ahead and back onto a claimed day: the next day repays the day taken ahead",
         {{June(15), true}, {June(20), true}, {June(15, 12), false}, {June(16), false}, {June(17), true}}},
        {"five days ahead and back onto a new day: that day repays it",
         {{June(15), true}, {June(20), true}, {June(16), false}, {June(17), true}, {June(18), true}}},
        {"the day taken ahead is not paid again when it really comes",
         {{June(15), true},
          {June(18), true},
          {June(16), false},
          {June(17), true},
          {June(18, 12), false},
          {June(19), true}}},
        {"one day ahead and back",
         {{June(15), true},
          {June(16), true},
          {June(15, 12), false},
          {June(16, 12), false},
          {June(17), true}}},
        {"trips ahead and back again and again pay nothing more",
         {{June(15), true},
          {June(20), true},
          {June(15, 11), false},
          {June(21), false},
          {June(15, 12), false},
          {June(22), false},
          {June(15, 13), false},
          {June(16), false},
          {June(17), true}}},
        {"a year ahead and back",
         {{June(15), true},
          {DateTime::FromYMD(2027, 6, 15, 10, 0), true},
          {June(15, 12), false},
          {June(16), false},
          {June(17), true}}},
        {"1970 and back",
         {{June(15), true},
          {DateTime::FromYMD(1970, 1, 1, 0, 0), false},
          {June(15, 12), false},
          {June(16), true}}},
        {"four months ahead, then back to the day before the claim",
         {{June(15), true},
          {DateTime::FromYMD(2026, 10, 15, 9, 0), true},
          {June(14), false},
          {June(15, 12), false},
          {June(16), true}}},
        {"across midnight, a month end and a year end",
         {{June(15, 23), true},
          {DateTime::FromYMD(2026, 6, 16, 0, 1), true},
          {DateTime::FromYMD(2026, 6, 30, 23, 59), true},
          {DateTime::FromYMD(2026, 7, 1, 0, 1), true},
          {DateTime::FromYMD(2026, 12, 31, 12, 0), true},
          {DateTime::FromYMD(2027, 1, 1, 0, 1), true},
          {DateTime::FromYMD(2027, 1, 1, 23, 0), false}}},
    };
    for (const Case& c : cases) {
        Player p;
        for (size_t i = 0; i < c.launches.size(); ++i)
            EXPECT_EQ(p.Launch(c.launches[i].at), c.launches[i].opens)
                << c.name << ": launch " << i << " on " << c.launches[i].at.ToIsoString();
    }
}

// Any clock, any order of launches: no day is ever paid twice, and once the clock is back on the
// real days the reward is shut for one new day at most.
TEST(DailyRewardClock, RandomClocksNeverPayADayTwiceNorBlockForLong) {
    engine::SeededRandom random(20270104);
    for (int run = 0; run < 200; ++run) {
        Player p;
        std::set<int> paid, seen;
        int real = DailyRewardDayOf(June(15).Ticks());
        for (int launch = 0; launch < 40; ++launch) {
            const int kind = random.RangeInt(0, 4);
            if (kind >= 2) real += random.RangeInt(0, 2);  // the real days go on
            int day = real;
            if (kind == 0) day = real + random.RangeInt(1, 400);  // a clock ahead
            if (kind == 1) day = real - random.RangeInt(1, 400);  // a clock behind
            const int64_t at =
                int64_t{day} * 864'000'000'000 + int64_t{random.RangeInt(0, 24)} * 36'000'000'000;
            seen.insert(day);
            if (p.Launch(DateTime(at))) {
                EXPECT_TRUE(paid.insert(day).second) << "run " << run << ": day " << day << " paid twice";
            }
        }
        // Back on the real clock: one launch a day. A day the clock showed before may stay shut (paid,
        // or passed over already); of the days never shown, at most one is passed over to repay a
        // reward taken ahead.
        int blocked = 0;
        for (int d = 1; d <= 6; ++d) {
            const int day = real + d;
            const bool opens = p.Launch(DateTime(int64_t{day} * 864'000'000'000 + 36'000'000'000));
            if (opens) {
                EXPECT_TRUE(paid.insert(day).second) << "run " << run << ": day " << day << " paid twice";
            }
            if (!opens && !seen.count(day)) ++blocked;
        }
        EXPECT_LE(blocked, 1) << "run " << run;
    }
}

TEST(DailyRewardClock, TheRecordKeepsItsLatestDaysOnly) {
    Player p;
    for (int d = 0; d < kDailyRewardDaysKept + 10; ++d)
        EXPECT_TRUE(p.Launch(DateTime::FromYMD(2026, 6, 15, 9).AddDays(d + 1)));
    EXPECT_EQ(p.days.lstOfferedDays.size(), static_cast<size_t>(kDailyRewardDaysKept));
    EXPECT_EQ(p.days.lstOfferedDays.back(),
              DailyRewardDayOf(DateTime::FromYMD(2026, 6, 15).AddDays(74).Ticks()));
}

}  // namespace
