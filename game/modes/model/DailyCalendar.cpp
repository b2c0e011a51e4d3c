/*
 * Keeps the calendar in one flat list of saved records: totalWin in entries 0 to 11 counts the
 * wins of each calendar month, while the day cells sit in runs of 42 entries found by year and
 * month. OpenWindow prepares the list at launch; BuildMonth then finds or appends a month's run
 * and hands out record indices, and BookWin takes such an index to mark the day and raise the
 * count. A zeroed count can be rebuilt from the won days by RestoreMonthWins, which works only
 * while the runs stay in the list.
 */
#include "game/modes/model/DailyCalendar.h"

#include <algorithm>

namespace daily {

namespace {

bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Days since a fixed origin, for comparing dates.
int DayNumber(const Ymd& d) {
    // Days-from-civil (proleptic Gregorian), shifted so March is the first month.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: y = -1 gives era -1 and
    // yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    // Days before month mp, counted from March: mp 1 (April) gives 155 / 5 = 31, mp 2 (May) gives
    // 308 / 5 = 61. February comes last, so a leap day never shifts another month.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

DailyData OutsideCell(int year, int month) {
    return DailyData{month, year, false, -1, 0};
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int i = MonthIndex(month);
    return i == 1 && IsLeapYear(year) ? 29 : kDays[i];
}

int Weekday(const Ymd& d) {
    // Day 0 of the count is Wednesday 1 March of year 0.
    const int n = DayNumber(d);
    // The added 7 keeps a negative remainder in range. 1 March 2024 is day 739251, remainder 2, so
    // (2 + 7 + 2) % 7 = 4, a Friday.
    return ((n % 7) + 7 + 2) % 7;
}

int MonthIndex(int month) {
    // Month 0 gives 11 (December) and month 13 gives 0 (January).
    return ((month - 1) % 12 + 12) % 12;
}

Ymd FirstOfMonth(const Ymd& d, int monthsAway) {
    const int abs = AbsoluteMonth(d) + monthsAway;
    // Rounds down below year 0 too, so the month stays in 1..12. One month back from January 2024
    // is 24288 - 1 = 24287, which gives year 2023, month 12.
    const int year = abs >= 0 ? abs / 12 : (abs - 11) / 12;
    return Ymd{year, abs - 12 * year + 1, 1};
}

WindowTrim TrimWindow(const Ymd& start, const Ymd& today) {
    WindowTrim out;
    out.start = start;
    const int gap = AbsoluteMonth(today) - AbsoluteMonth(start);
    if (gap == 0 || gap == 1) return out;
    out.start = FirstOfMonth(today, -1);
    out.moved = true;
    // Every month from the old start up to the new one has left the window; twelve or more
    // months of absence clear every count.
    const int left = std::min(AbsoluteMonth(out.start) - AbsoluteMonth(start), kMonths);
    // A start in January with today in May moves the start to April and zeroes 0, 1 and 2. When
    // the clock went back, `left` is negative and nothing is listed here.
    for (int k = 0; k < left; ++k) out.zeroedMonths.push_back(MonthIndex(start.month + k));
    return out;
}

void ZeroWins(DailyDataList& data, const std::vector<int>& monthIndices) {
    for (int i : monthIndices)
        if (InRange(i, data.lstDailyDatas.size())) data.lstDailyDatas[static_cast<size_t>(i)].totalWin = 0;
}

// The caller's start is not changed; the new one comes back in trim.start. `changed` can be true
// from padding alone, with the window unmoved.
WindowOpen OpenWindow(DailyDataList& data, const Ymd& start, const Ymd& today) {
    WindowOpen out;
    out.changed = PadLoaded(data);
    out.trim = TrimWindow(start, today);
    if (!out.trim.moved) return out;
    ZeroWins(data, out.trim.zeroedMonths);
    // True only for a clock set back, where the trim itself zeroed nothing. With an old start in
    // June and today in May of the same year, June and July (5 and 6) are zeroed.
    if (AbsoluteMonth(out.trim.start) < AbsoluteMonth(start)) {
        // The old window: its start and the month after it.
        for (int k = 0; k < 2; ++k) {
            const Ymd m = FirstOfMonth(start, k);
            if (AbsoluteMonth(m) > AbsoluteMonth(today)) out.zeroedAhead.push_back(MonthIndex(m.month));
        }
        ZeroWins(data, out.zeroedAhead);
    }
    out.changed = true;
    return out;
}

bool RestoreMonthWins(DailyDataList& data, int year, int month) {
    const int block = FindMonthBlock(data, year, month);
    const int index = MonthIndex(month);
    if (block < 0 || !InRange(index, data.lstDailyDatas.size())) return false;
    int won = 0;
    for (int k = 0; k < kCells; ++k) {
        const DailyData& cell = data.lstDailyDatas[static_cast<size_t>(block + k)];
        won += cell.IsFinished && cell.DailyMap > 0;
    }
    int& count = data.lstDailyDatas[static_cast<size_t>(index)].totalWin;
    // Only ever raises the count; one that is already higher than the won days found is left
    // alone.
    if (count >= won) return false;
    count = won;
    return true;
}

bool PadLoaded(DailyDataList& data) {
    if (data.lstDailyDatas.size() >= static_cast<size_t>(kMonths)) return false;
    if (data.lstDailyDatas.empty()) data.lstDailyDatas.push_back(DailyData{1, 1, false, 0, 0});
    while (data.lstDailyDatas.size() < static_cast<size_t>(kMonths))
        data.lstDailyDatas.push_back(OutsideCell(1, 1));
    return true;
}

int FindMonthBlock(const DailyDataList& data, int year, int month) {
    const auto& list = data.lstDailyDatas;
    const size_t n = list.size();
    // The sum is compared, not n - kCells, which would wrap round for a list shorter than a block.
    for (size_t i = 0; i + kCells <= n; ++i) {
        if (list[i].Year != year || list[i].Month != month) continue;
        bool whole = true;
        for (size_t k = 1; k < static_cast<size_t>(kCells) && whole; ++k)
            whole = list[i + k].Year == year && list[i + k].Month == month;
        if (whole) return static_cast<int>(i);
    }
    return -1;
}

int FindOrAddMonthBlock(DailyDataList& data, int year, int month) {
    const int found = FindMonthBlock(data, year, month);
    if (found >= 0) return found;
    const int first = static_cast<int>(data.lstDailyDatas.size());
    const int offset = Weekday(Ymd{year, month, 1});
    const int days = DaysInMonth(year, month);
    for (int k = 0; k < kCells; ++k) {
        DailyData cell = OutsideCell(year, month);
        const int day = k - offset;
        if (day >= 0 && day < days) {
            // Only days inside the month use up a level number. After 100, a 31-day month gets 101
            // to 112 and then 1 to 19; a negative saved value also restarts at 1.
            data.LastGenerateMap =
                data.LastGenerateMap < kLastLevel && data.LastGenerateMap >= 0 ? data.LastGenerateMap + 1 : 1;
            cell.DailyMap = data.LastGenerateMap;
        }
        data.lstDailyDatas.push_back(cell);
    }
    return first;
}

// Removing blocks shifts the records behind them, so a dataIndex taken from an earlier MonthView
// no longer holds after this returns true.
bool PruneToWindow(DailyDataList& data, const Ymd& start, const Ymd& today) {
    std::array<int, kMonths> wins{};
    for (int i = 0; i < kMonths; ++i) wins[static_cast<size_t>(i)] = MonthWins(data, i);
    const int from = AbsoluteMonth(start), to = AbsoluteMonth(today);
    DailyDataList kept;
    kept.LastGenerateMap = data.LastGenerateMap;
    kept.lstDailyDatas.push_back(DailyData{1, 1, false, 0, 0});
    // Keeps one block per month, in date order, and at most twelve months. With today before the
    // start's month the loop does not run and no block is kept.
    for (int abs = from; abs <= to && abs - from < kMonths; ++abs) {
        const Ymd m = FirstOfMonth(Ymd{0, 1, 1}, abs);
        const int block = FindMonthBlock(data, m.year, m.month);
        if (block < 0) continue;
        for (int k = 0; k < kCells; ++k) {
            DailyData cell = data.lstDailyDatas[static_cast<size_t>(block + k)];
            // Entries 0..11 can also be day cells, as the first block here starts at entry 1. A
            // count carried along in a moved cell would land on another month, so all are cleared
            // and written back by index below.
            cell.totalWin = 0;
            kept.lstDailyDatas.push_back(cell);
        }
    }
    PadLoaded(kept);
    for (int i = 0; i < kMonths; ++i)
        kept.lstDailyDatas[static_cast<size_t>(i)].totalWin = wins[static_cast<size_t>(i)];
    const bool removed = kept.lstDailyDatas.size() < data.lstDailyDatas.size();
    if (removed || data.lstDailyDatas.size() < static_cast<size_t>(kMonths)) data = std::move(kept);
    return removed;
}

MonthView BuildMonth(DailyDataList& data, int year, int month, const Ymd& start, const Ymd& today) {
    MonthView v;
    v.year = year;
    v.month = month;
    v.offset = Weekday(Ymd{year, month, 1});
    v.days = DaysInMonth(year, month);
    // May grow the list, so references to its records are taken only after this call.
    v.firstDataIndex = FindOrAddMonthBlock(data, year, month);
    RestoreMonthWins(data, year, month);
    const int shown = AbsoluteMonth(year, month);
    v.prevEnabled = shown > AbsoluteMonth(start);
    v.nextEnabled = shown < AbsoluteMonth(today);
    const int first = DayNumber(start), last = DayNumber(today);
    for (int k = 0; k < kCells; ++k) {
        DayCell& c = v.cells[static_cast<size_t>(k)];
        // With offset 4, cell 0 gets day -3, cell 4 day 1 and cell 34 day 31.
        c.day = k - v.offset + 1;
        c.inMonth = c.day >= 1 && c.day <= v.days;
        c.dataIndex = v.firstDataIndex + k;
        const DailyData& record = data.lstDailyDatas[static_cast<size_t>(c.dataIndex)];
        c.solved = record.IsFinished;
        c.levelId = record.DailyMap;
        if (c.inMonth) {
            const int n = DayNumber(Ymd{year, month, c.day});
            // Whole dates are compared, so days of the start's month before the start day are not
            // playable.
            c.playable = n >= first && n <= last && c.levelId > 0;
        }
    }
    return v;
}

int SelectCell(const MonthView& view, int dayOfMonth) {
    // Day 31 in a 30-day month with offset 2 becomes day 30, cell 31.
    const int day = std::clamp(dayOfMonth, 1, view.days);
    return view.offset + day - 1;
}

bool CanPlay(const MonthView& view, int cell) {
    if (!InRange(cell, view.cells.size())) return false;
    const DayCell& c = view.cells[static_cast<size_t>(cell)];
    return c.inMonth && c.playable && !c.solved;
}

int MonthWins(const DailyDataList& data, int monthIndex) {
    if (monthIndex < 0 || monthIndex >= kMonths || !InRange(monthIndex, data.lstDailyDatas.size())) return 0;
    return data.lstDailyDatas[static_cast<size_t>(monthIndex)].totalWin;
}

WinResult BookWin(DailyDataList& data, GemMonth& gems, int dataIndex, int monthIndex, int target) {
    WinResult r;
    auto& list = data.lstDailyDatas;
    if (!InRange(dataIndex, list.size()) || monthIndex < 0 || monthIndex >= kMonths ||
        !InRange(monthIndex, list.size()))
        return r;
    DailyData& day = list[static_cast<size_t>(dataIndex)];
    if (day.IsFinished || day.DailyMap < 0) return r;
    // A count a moved clock zeroed comes back from the month's won days before this one is added.
    if (MonthIndex(day.Month) == monthIndex) RestoreMonthWins(data, day.Year, day.Month);
    // Marked only after the count was restored: with 5 won days and a zeroed count, the restore
    // gives 5 and this win makes 6. Marked earlier, the day would be counted twice.
    day.IsFinished = true;
    DailyData& month = list[static_cast<size_t>(monthIndex)];
    month.totalWin += 1;
    r.booked = true;
    r.monthWins = month.totalWin;
    // Equality gives the gem on the win that reaches the target; with 24, the 25th win gives none.
    if (month.totalWin == target) {
        // Makes sure there are twelve entries before monthIndex is used on the gem list.
        NormaliseGems(gems);
        gems.lstGemMonth[static_cast<size_t>(monthIndex)] += 1;
        r.gemGiven = true;
    }
    return r;
}

bool NormaliseGems(GemMonth& gems) {
    bool changed = gems.lstGemMonth.size() != static_cast<size_t>(kMonths);
    gems.lstGemMonth.resize(kMonths, 0);
    for (int& g : gems.lstGemMonth) {
        if (g < 0) {
            g = 0;
            changed = true;
        }
    }
    return changed;
}

// One gem shows without an amount, three show "x3"; a negative count stays locked with "x0".
GemBox BoxFor(int count) {
    GemBox b;
    b.unlocked = count > 0;
    b.showGem = count > 0;
    b.showAmount = count > 1;
    b.amount = "x" + std::to_string(std::max(count, 0));
    return b;
}

std::string NameAt(const std::vector<std::string>& names, int index) {
    return InRange(index, names.size()) ? names[static_cast<size_t>(index)] : std::string();
}

}  // namespace daily
