/*
 * Tests the daily calendar's rules on plain dates passed in as arguments, without reading a real
 * clock. TrimWindow moves the start of the playable window and names the months whose win counts
 * must be zeroed, ZeroWins clears them and PruneToWindow drops day blocks that fell outside.
 * BuildMonth then binds a month to its block in the saved list and returns a grid, from which
 * SelectCell and CanPlay choose a day and BookWin records it by data index. The later tests cover
 * damaged saves and the gem boxes.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/modes/model/DailyCalendar.h"

using namespace daily;

namespace {

DailyDataList Fresh() {
    return DailyDataList::Default();
}

// Carries over month and year ends: 31 December 2027 becomes 1 January 2028, and 28 February 2028
// becomes the 29th.
Ymd NextDay(Ymd d) {
    if (++d.day > DaysInMonth(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

}  // namespace

TEST(DailyCalendar, GridPlacesDayOneOnItsWeekday) {
    // The offset is the number of cells before day 1 in a week that starts on Monday, so a Monday
    // gives 0 and a Sunday gives 6.
    struct Case {
        int year, month, offset, days;
    } cases[] = {
        {2025, 6, 6, 30},                     // starts on a Sunday: day 30 is cell 35
        {2024, 2, 3, 29},                     // leap February, starts on a Thursday
        {2023, 2, 2, 28}, {2026, 12, 1, 31},  // starts on a Tuesday
        {2027, 2, 0, 28},                     // starts on a Monday
    };
    for (const Case& c : cases) {
        DailyDataList data = Fresh();
        const MonthView v = BuildMonth(data, c.year, c.month, {c.year, c.month, 1}, {c.year, c.month, 1});
        EXPECT_EQ(v.offset, c.offset) << c.year << "-" << c.month;
        EXPECT_EQ(v.days, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(v.cells[static_cast<size_t>(c.offset)].day, 1);
        EXPECT_EQ(v.cells[static_cast<size_t>(c.offset + c.days - 1)].day, c.days);
        int inMonth = 0;
        for (const DayCell& cell : v.cells) {
            inMonth += cell.inMonth;
            // Cells around the month carry no level number, so a positive levelId and inMonth must
            // agree.
            EXPECT_EQ(cell.inMonth, cell.levelId > 0);
        }
        EXPECT_EQ(inMonth, c.days);
    }
}

TEST(DailyCalendar, TrimComparesWholeMonthsAndZeroesEveryMonthThatLeft) {
    // The new start is the month before today's, unless the old start is already that month or
    // today's own. The zeroed list holds zero-based month indexes in the order they leave: from 1
    // January to 15 June the window moves to May, and January to April give 0, 1, 2, 3. When more
    // than a year has gone, as from January 2024 to March 2026, each index appears just once. A
    // clock set back moves the start back and zeroes nothing.
    struct Case {
        Ymd start, today, newStart;
        std::vector<int> zeroed;
    } cases[] = {
        {{2026, 4, 1}, {2026, 5, 15}, {2026, 4, 1}, {}},
        {{2026, 5, 1}, {2026, 5, 2}, {2026, 5, 1}, {}},
        {{2026, 5, 1}, {2026, 7, 3}, {2026, 6, 1}, {4}},
        {{2026, 9, 1}, {2026, 11, 1}, {2026, 10, 1}, {8}},
        {{2026, 10, 1}, {2026, 12, 1}, {2026, 11, 1}, {9}},  // October leaves too
        {{2025, 11, 1}, {2026, 1, 10}, {2025, 12, 1}, {10}},
        {{2025, 12, 1}, {2026, 2, 5}, {2026, 1, 1}, {11}},
        {{2026, 1, 1}, {2026, 3, 3}, {2026, 2, 1}, {0}},
        {{2026, 1, 1}, {2026, 6, 15}, {2026, 5, 1}, {0, 1, 2, 3}},  // five months away
        {{2025, 5, 1}, {2026, 5, 20}, {2026, 4, 1}, {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}},
        {{2024, 1, 1}, {2026, 3, 1}, {2026, 2, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{2026, 5, 1},
         {2027, 5, 1},
         {2027, 4, 1},
         {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}},           // same month a year on
        {{2026, 6, 1}, {2026, 3, 9}, {2026, 2, 1}, {}},  // the clock went back
    };
    for (const Case& c : cases) {
        const WindowTrim t = TrimWindow(c.start, c.today);
        EXPECT_EQ(t.start, c.newStart) << c.today.year << "-" << c.today.month;
        // The flag reports a change of start in either direction, so it is also set when the clock
        // went back.
        EXPECT_EQ(t.moved, !(t.start == c.start));
        EXPECT_EQ(t.zeroedMonths, c.zeroed) << c.today.year << "-" << c.today.month;
    }
}

// Plays one daily game every day for three years (a leap year among them), trimming at each
// launch: every month is zeroed exactly once a year and each month starts its count from zero.
TEST(DailyCalendar, YearOfDaysResetsEveryMonthOncePerYear) {
    DailyDataList data = Fresh();
    PadLoaded(data);
    GemMonth gems = GemMonth::Default();
    // The window starts as December 2026 and January 2027, so the first trim leaves it alone and
    // December goes on 1 February.
    Ymd start{2026, 12, 1};
    std::map<std::pair<int, int>, int> zeroings;  // (year of the month, month index) -> count
    int gemsGiven = 0;
    for (Ymd today{2027, 1, 1}; today.year < 2030; today = NextDay(today)) {
        // The order follows a launch: trim, zero, take the new start, prune, then build. The
        // zeroings are keyed from the old start, so start may be replaced only after that loop. On
        // 1 February 2027 the old start gives 2026 with index 11, for December 2026.
        const WindowTrim t = TrimWindow(start, today);
        ZeroWins(data, t.zeroedMonths);
        for (size_t k = 0; k < t.zeroedMonths.size(); ++k)
            ++zeroings[{FirstOfMonth(start, static_cast<int>(k)).year, t.zeroedMonths[k]}];
        start = t.start;
        ASSERT_LE(AbsoluteMonth(today) - AbsoluteMonth(start), 1);
        PruneToWindow(data, start, today);
        const MonthView v = BuildMonth(data, today.year, today.month, start, today);
        const int cell = SelectCell(v, today.day);
        ASSERT_TRUE(CanPlay(v, cell)) << today.year << "-" << today.month << "-" << today.day;
        const int monthIndex = today.month - 1;
        // With a win booked on each earlier day, day d must find d - 1 wins. On the first of a
        // month that means 0, which fails if last year's count was not cleared.
        ASSERT_EQ(MonthWins(data, monthIndex), today.day - 1) << today.year << "-" << today.month;
        const WinResult r = BookWin(data, gems, v.cells[static_cast<size_t>(cell)].dataIndex, monthIndex);
        ASSERT_TRUE(r.booked);
        gemsGiven += r.gemGiven;
        // The window never holds more than two months of days.
        ASSERT_LE(data.lstDailyDatas.size(), static_cast<size_t>(1 + 2 * kCells));
    }
    // Each month leaves once, the month after next; November and December 2029 are still to leave.
    for (int year = 2027; year < 2030; ++year)
        for (int m = 0; m < kMonths; ++m)
            EXPECT_EQ((zeroings[{year, m}]), year == 2029 && m >= 10 ? 0 : 1) << year << " month " << m;
    // Even a February of 28 days reaches the win target, so twelve months over three years give 36
    // gems, three for each month index.
    EXPECT_EQ(gemsGiven, 36);
    for (int g : gems.lstGemMonth) EXPECT_EQ(g, 3);
}

TEST(DailyCalendar, FirstRunWithDailyLockedForTwoMonths) {
    // First launch on 15 May: the window is April and May.
    Ymd start = FirstOfMonth({2026, 5, 15}, -1);
    DailyDataList data = Fresh();
    PadLoaded(data);
    MonthView may = BuildMonth(data, 2026, 5, start, {2026, 5, 15});
    MonthView april = BuildMonth(data, 2026, 4, start, {2026, 5, 15});
    // The arrows stop at the window's edges: April is its first month and has no previous one, May
    // is today's month and has no next one.
    EXPECT_TRUE(may.prevEnabled);
    EXPECT_FALSE(may.nextEnabled);
    EXPECT_FALSE(april.prevEnabled);
    EXPECT_TRUE(april.nextEnabled);
    // Days up to and including today can be played, and the earlier month is open to its last day.
    EXPECT_TRUE(CanPlay(may, SelectCell(may, 15)));
    EXPECT_FALSE(CanPlay(may, SelectCell(may, 16)));
    EXPECT_TRUE(CanPlay(april, SelectCell(april, 1)));
    EXPECT_TRUE(CanPlay(april, SelectCell(april, 30)));
    // Daily stays locked; the player comes back to it on 20 July.
    data.lstDailyDatas[3].totalWin = 5;
    // Win counts are found by position: entry 3 holds April's and entry 4 May's, whichever day is
    // stored in that entry.
    data.lstDailyDatas[4].totalWin = 7;
    const WindowTrim t = TrimWindow(start, {2026, 7, 20});
    EXPECT_EQ(t.start, (Ymd{2026, 6, 1}));
    // The window is now June and July, so the counts of 5 and 7 must go. Clearing the counts and
    // dropping the day blocks are separate steps.
    ZeroWins(data, t.zeroedMonths);
    EXPECT_EQ(MonthWins(data, 3), 0);
    EXPECT_EQ(MonthWins(data, 4), 0);
    EXPECT_TRUE(PruneToWindow(data, t.start, {2026, 7, 20}));
    EXPECT_EQ(FindMonthBlock(data, 2026, 4), -1);
    EXPECT_EQ(FindMonthBlock(data, 2026, 5), -1);
    // June was not shown before it entered the window, so this call creates its block, and its
    // days can still be played.
    const MonthView june = BuildMonth(data, 2026, 6, t.start, {2026, 7, 20});
    EXPECT_FALSE(june.prevEnabled);
    EXPECT_TRUE(CanPlay(june, SelectCell(june, 30)));
}

TEST(DailyCalendar, LevelNumbersRunToTheLastLevelThenStartAgain) {
    DailyDataList data = Fresh();
    // June takes 30 numbers after 110: 111 and 112, then 1 to 28. That leaves 28 as the last
    // number handed out, from which the next new month would go on.
    data.LastGenerateMap = 110;
    const MonthView v = BuildMonth(data, 2026, 6, {2026, 6, 1}, {2026, 6, 1});
    EXPECT_EQ(v.cells[static_cast<size_t>(v.offset)].levelId, 111);
    EXPECT_EQ(v.cells[static_cast<size_t>(v.offset + 1)].levelId, 112);
    EXPECT_EQ(v.cells[static_cast<size_t>(v.offset + 2)].levelId, 1);
    EXPECT_EQ(data.LastGenerateMap, 28);
    // Shown again, the month keeps its block and its numbers.
    const size_t size = data.lstDailyDatas.size();
    const MonthView again = BuildMonth(data, 2026, 6, {2026, 6, 1}, {2026, 6, 1});
    EXPECT_EQ(again.firstDataIndex, v.firstDataIndex);
    // An unchanged size shows that the existing block was found again and no second one was
    // appended.
    EXPECT_EQ(data.lstDailyDatas.size(), size);
}

TEST(DailyCalendar, SelectionFallsBackToTheMonthsLastDay) {
    // Here today is only a day number, and it may not exist in the month shown: 31 becomes 30 in
    // April and 29 in February 2028, and 0 becomes 1.
    struct Case {
        int year, month, today, day;
    } cases[] = {{2026, 4, 31, 30}, {2026, 2, 30, 28}, {2028, 2, 31, 29}, {2026, 5, 15, 15}, {2026, 5, 0, 1}};
    for (const Case& c : cases) {
        DailyDataList data = Fresh();
        const MonthView v = BuildMonth(data, c.year, c.month, {c.year, c.month, 1}, {c.year, c.month, 1});
        EXPECT_EQ(v.cells[static_cast<size_t>(SelectCell(v, c.today))].day, c.day);
    }
}

TEST(DailyCalendar, DisabledSolvedAndOutsideDaysCannotBePlayed) {
    DailyDataList data = Fresh();
    GemMonth gems = GemMonth::Default();
    const Ymd today{2026, 6, 10};
    MonthView v = BuildMonth(data, 2026, 6, {2026, 5, 1}, today);
    const int cell = SelectCell(v, 9);
    ASSERT_TRUE(BookWin(data, gems, v.cells[static_cast<size_t>(cell)].dataIndex, 5).booked);
    // The grid is a snapshot and CanPlay sees nothing else, so the month must be built again
    // before the booked win counts as solved.
    v = BuildMonth(data, 2026, 6, {2026, 5, 1}, today);
    EXPECT_FALSE(CanPlay(v, cell));               // won
    EXPECT_FALSE(CanPlay(v, SelectCell(v, 11)));  // after today
    EXPECT_TRUE(CanPlay(v, SelectCell(v, 10)));
    EXPECT_FALSE(CanPlay(v, kCells - 1));  // outside the month
    // Indexes just past either end of the grid are refused and not used to read a cell.
    EXPECT_FALSE(CanPlay(v, -1));
    EXPECT_FALSE(CanPlay(v, kCells));
}

TEST(DailyCalendar, BookingAWinChecksEveryIndex) {
    DailyDataList data = Fresh();
    PadLoaded(data);
    // Booking has to bring the list to twelve entries before it can add a gem for March at index
    // 2.
    GemMonth gems{{1, 2}};  // a short saved list
    const MonthView v = BuildMonth(data, 2026, 3, {2026, 2, 1}, {2026, 3, 31});
    const int month = 2;
    int gemsGiven = 0;
    for (int day = 1; day <= 25; ++day) {
        const WinResult r =
            BookWin(data, gems, v.cells[static_cast<size_t>(SelectCell(v, day))].dataIndex, month);
        ASSERT_TRUE(r.booked);
        EXPECT_EQ(r.monthWins, day);
        // Only the win that reaches the target gives the gem; day 25 runs on past it to show that
        // no second one follows.
        EXPECT_EQ(r.gemGiven, day == kWinTarget);
        gemsGiven += r.gemGiven;
    }
    EXPECT_EQ(gemsGiven, 1);
    ASSERT_EQ(gems.lstGemMonth.size(), 12u);
    EXPECT_EQ(gems.lstGemMonth[2], 1);
    // The same day again, or any index out of range, books nothing.
    const int dayIndex = v.cells[static_cast<size_t>(SelectCell(v, 1))].dataIndex;
    // March 2026 starts on a Sunday, so cell 0 lies before the month.
    const int outside = v.cells[0].dataIndex;
    // The entry at dayIndex + 30 is 31 March, which has not been won, so in those two rows the
    // month index alone must cause the refusal.
    struct Bad {
        int dataIndex, month;
    } bad[] = {{dayIndex, month},   {-1, month},         {100000, month},
               {dayIndex + 30, -1}, {dayIndex + 30, 12}, {outside, month}};
    for (const Bad& b : bad) EXPECT_FALSE(BookWin(data, gems, b.dataIndex, b.month).booked);
    EXPECT_EQ(MonthWins(data, month), 25);
    EXPECT_EQ(MonthWins(data, 12), 0);
    EXPECT_EQ(MonthWins(data, -1), 0);
}

TEST(DailyCalendar, LoadedListsAreMadeSafe) {
    DailyDataList empty;
    // PadLoaded returns true when it had to change the list. It fills up to twelve entries, one
    // for each month's count, and keeps the counts already there, so a second call returns false.
    EXPECT_TRUE(PadLoaded(empty));
    EXPECT_EQ(empty.lstDailyDatas.size(), 12u);
    DailyDataList shortList = Fresh();
    shortList.lstDailyDatas[0].totalWin = 4;
    EXPECT_TRUE(PadLoaded(shortList));
    EXPECT_EQ(MonthWins(shortList, 0), 4);
    EXPECT_FALSE(PadLoaded(shortList));
    // A block cut short by a broken save is never bound: the month gets a whole block.
    DailyDataList cut = Fresh();
    PadLoaded(cut);
    // Ten entries for May are fewer than a whole block of kCells, so the search must not accept
    // them.
    for (int k = 0; k < 10; ++k) cut.lstDailyDatas.push_back(DailyData{5, 2026, true, 3, 0});
    EXPECT_EQ(FindMonthBlock(cut, 2026, 5), -1);
    const MonthView v = BuildMonth(cut, 2026, 5, {2026, 4, 1}, {2026, 5, 31});
    // Twelve padded entries and the ten partial ones come first, so the whole block starts at
    // index 22.
    EXPECT_EQ(v.firstDataIndex, 22);
    EXPECT_EQ(cut.lstDailyDatas.size(), static_cast<size_t>(22 + kCells));
    // Thirteen entries with a negative one: the -1 becomes 0, the extra 9 is cut off and the valid
    // counts stay.
    GemMonth gems{{3, -1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}};
    EXPECT_TRUE(NormaliseGems(gems));
    EXPECT_EQ(gems.lstGemMonth, (std::vector<int>{3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DailyCalendar, PruneKeepsTheWindowsMonthsAndTheWinCounts) {
    DailyDataList data = Fresh();
    GemMonth gems = GemMonth::Default();
    for (int m = 1; m <= 4; ++m) BuildMonth(data, 2026, m, {2026, 1, 1}, {2026, 4, 30});
    MonthView april = BuildMonth(data, 2026, 4, {2026, 1, 1}, {2026, 4, 30});
    BookWin(data, gems, april.cells[static_cast<size_t>(SelectCell(april, 2))].dataIndex, 3);
    // March's count sits at index 2 by position and not in March's own block, so it has to survive
    // when January and February are dropped and the list gets shorter.
    data.lstDailyDatas[2].totalWin = 6;
    const int levelOfApril2 = april.cells[static_cast<size_t>(SelectCell(april, 2))].levelId;
    EXPECT_TRUE(PruneToWindow(data, {2026, 3, 1}, {2026, 4, 30}));
    EXPECT_EQ(data.lstDailyDatas.size(), static_cast<size_t>(1 + 2 * kCells));
    EXPECT_EQ(FindMonthBlock(data, 2026, 1), -1);
    EXPECT_EQ(FindMonthBlock(data, 2026, 2), -1);
    EXPECT_EQ(MonthWins(data, 2), 6);
    EXPECT_EQ(MonthWins(data, 3), 1);
    // Pruning moves the blocks, so data indexes in the old grid no longer hold and the month is
    // built again. The win and the level number must have moved with their day.
    april = BuildMonth(data, 2026, 4, {2026, 3, 1}, {2026, 4, 30});
    const DayCell& day2 = april.cells[static_cast<size_t>(SelectCell(april, 2))];
    EXPECT_TRUE(day2.solved);
    EXPECT_EQ(day2.levelId, levelOfApril2);
    // A second prune with the same window has nothing to drop and reports no change.
    EXPECT_FALSE(PruneToWindow(data, {2026, 3, 1}, {2026, 4, 30}));
}

TEST(GemCollection, MonthBoxTable) {
    // The amount label is shown only above one gem, though its text is filled in for any count. A
    // negative count is treated as 0.
    struct Case {
        int count;
        bool unlocked, gem, amount;
        const char* text;
    } cases[] = {{0, false, false, false, "x0"},
                 {1, true, true, false, "x1"},
                 {3, true, true, true, "x3"},
                 {-2, false, false, false, "x0"}};
    for (const Case& c : cases) {
        const GemBox b = BoxFor(c.count);
        EXPECT_EQ(b.unlocked, c.unlocked) << c.count;
        EXPECT_EQ(b.showGem, c.gem) << c.count;
        EXPECT_EQ(b.showAmount, c.amount) << c.count;
        EXPECT_EQ(b.amount, c.text) << c.count;
    }
    const std::vector<std::string> names = {"January", "February"};
    EXPECT_EQ(NameAt(names, 1), "February");
    // An index past the end or below zero gives an empty name.
    EXPECT_EQ(NameAt(names, 2), "");
    EXPECT_EQ(NameAt(names, -1), "");
}
