// The daily calendar on clocks that move: a table of launches, each showing today's month as the
// daily screen does (and winning some of its days), with the won days and the month's count read
// back on the real date at the end.
#include <gtest/gtest.h>

#include <vector>

#include "game/modes/model/DailyCalendar.h"

using namespace daily;

namespace {

struct Launch {
    Ymd today;
    std::vector<int> win;  // days of today's month won at this launch
};

struct Player {
    DailyDataList data = DailyDataList::Default();
    GemMonth gems = GemMonth::Default();
    Ymd start{2026, 5, 1};  // a first launch in June 2026

    void Play(const Launch& l) {
        start = OpenWindow(data, start, l.today).trim.start;
        const MonthView v = BuildMonth(data, l.today.year, l.today.month, start, l.today);
        for (int day : l.win) {
            const int cell = SelectCell(v, day);
            ASSERT_TRUE(CanPlay(v, cell)) << l.today.year << "-" << l.today.month << " day " << day;
            BookWin(data, gems, v.cells[static_cast<size_t>(cell)].dataIndex, l.today.month - 1);
        }
    }
    // Shows (year, month) on `today` and reads its won days and its count.
    std::vector<int> Won(int year, int month, const Ymd& today, int* count) {
        const MonthView v = BuildMonth(data, year, month, start, today);
        std::vector<int> days;
        for (const DayCell& c : v.cells)
            if (c.inMonth && c.solved) days.push_back(c.day);
        *count = MonthWins(data, month - 1);
        return days;
    }
};

std::vector<int> Days(int from, int to) {
    std::vector<int> d;
    for (int i = from; i <= to; ++i) d.push_back(i);
    return d;
}

TEST(DailyCalendarClock, AClockThatJumpsKeepsEveryWonDayAndTheCount) {
    const Ymd real{2026, 6, 12};
    struct Case {
        const char* name;
        std::vector<Launch> launches;
    };
    const Case cases[] = {
        {"no jump", {{real, {}}}},
        {"a year ahead and back", {{{2027, 6, 12}, {}}, {real, {}}}},
        {"1970 and back", {{{1970, 1, 1}, {}}, {real, {}}}},
        {"four months ahead and back", {{{2026, 10, 12}, {}}, {real, {}}}},
        {"two months ahead and back", {{{2026, 8, 2}, {}}, {real, {}}}},
        {"one month back and forward again", {{{2026, 5, 12}, {}}, {real, {}}}},
        {"three months back and forward again", {{{2026, 3, 12}, {}}, {real, {}}}},
        {"a year back and forward again", {{{2025, 6, 12}, {}}, {real, {}}}},
        {"days won a year ahead count for that year only", {{{2027, 6, 12}, Days(1, 12)}, {real, {}}}},
        {"days won a year back count for that year only", {{{2025, 6, 12}, {4, 5, 6, 7}}, {real, {}}}},
        {"ahead, behind, ahead and home",
         {{{2027, 2, 1}, {1}}, {{2024, 6, 30}, {30}}, {{2029, 1, 1}, {}}, {real, {}}}},
    };
    for (const Case& c : cases) {
        Player p;
        p.Play({{2026, 6, 10}, Days(1, 10)});
        for (const Launch& l : c.launches) p.Play(l);
        int count = -1;
        EXPECT_EQ(p.Won(2026, 6, real, &count), Days(1, 10)) << c.name;
        EXPECT_EQ(count, 10) << c.name;
        // A day won stays won: it cannot be booked twice.
        const MonthView v = BuildMonth(p.data, 2026, 6, p.start, real);
        EXPECT_FALSE(CanPlay(v, SelectCell(v, 3))) << c.name;
        EXPECT_TRUE(CanPlay(v, SelectCell(v, 11))) << c.name;
    }
}

TEST(DailyCalendarClock, BackAcrossTheFirstOfTheMonthKeepsThatMonthsDays) {
    Player p;
    p.Play({{2026, 6, 10}, Days(1, 10)});
    p.Play({{2026, 7, 2}, {1, 2}});
    p.Play({{2026, 6, 30}, {30}});  // the clock back across the first of July
    p.Play({{2026, 7, 2}, {}});
    int july = -1, june = -1;
    EXPECT_EQ(p.Won(2026, 7, {2026, 7, 2}, &july), (std::vector<int>{1, 2}));
    EXPECT_EQ(july, 2);
    EXPECT_EQ(p.Won(2026, 6, {2026, 7, 2}, &june), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30}));
    EXPECT_EQ(june, 11);
    // Winning a day of July again books nothing.
    const MonthView v = BuildMonth(p.data, 2026, 7, p.start, {2026, 7, 2});
    EXPECT_FALSE(BookWin(p.data, p.gems, v.cells[static_cast<size_t>(SelectCell(v, 1))].dataIndex, 6).booked);
    EXPECT_EQ(MonthWins(p.data, 6), 2);
}

// Real time: a month's count goes when the month leaves the window, and the same month a year on
// starts from nothing, while last year's days stay in the saved list.
TEST(DailyCalendarClock, TheSameMonthAYearOnStartsFromZero) {
    Player p;
    p.Play({{2026, 6, 10}, Days(1, 10)});
    for (Ymd d{2026, 7, 5}; AbsoluteMonth(d) <= AbsoluteMonth(2027, 6); d = FirstOfMonth(d, 1))
        p.Play({d, {}});
    int count = -1;
    EXPECT_TRUE(p.Won(2027, 6, {2027, 6, 1}, &count).empty());
    EXPECT_EQ(count, 0);
    p.Play({{2027, 6, 2}, {1, 2}});
    EXPECT_EQ(MonthWins(p.data, 5), 2);
    EXPECT_GE(FindMonthBlock(p.data, 2026, 6), 0);
}

// The 24th win of a month earns its gem once, even when a moved clock zeroed the count just
// before the win.
TEST(DailyCalendarClock, TheGemComesOnceAfterAJump) {
    Player p;
    p.Play({{2026, 6, 25}, Days(1, 23)});
    EXPECT_EQ(p.gems.lstGemMonth[5], 0);
    p.Play({{2026, 10, 1}, {}});
    p.start = OpenWindow(p.data, p.start, {2026, 6, 25}).trim.start;  // back, before June is shown
    const MonthView v = BuildMonth(p.data, 2026, 6, p.start, {2026, 6, 25});
    ZeroWins(p.data, {5});  // as if the count had been zeroed after the grid was built
    const WinResult r = BookWin(p.data, p.gems, v.cells[static_cast<size_t>(SelectCell(v, 24))].dataIndex, 5);
    EXPECT_TRUE(r.gemGiven);
    EXPECT_EQ(r.monthWins, 24);
    p.Play({{2026, 6, 25}, {25}});
    EXPECT_EQ(p.gems.lstGemMonth[5], 1);
    EXPECT_EQ(MonthWins(p.data, 5), 25);
}

}  // namespace
