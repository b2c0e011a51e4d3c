// The daily calendar's plain rules: the window of months the player may play in, the 42-cell grid
// of a month (six Monday-first weeks), the saved day records behind the cells, a won day's booking
// and the month boxes of the gem collection. Dates are plain year/month/day values so the rules
// can be driven by any clock.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/foundation/model/SavedRecords.h"

namespace daily {

constexpr int kCells = 42;       // six weeks of seven days
constexpr int kMonths = 12;      // entries 0..11 hold the win count of each calendar month
constexpr int kLastLevel = 112;  // level numbers handed to days run 1..112, then start again
constexpr int kWinTarget = 24;   // daily wins of a month that earn the month's gem

struct Ymd {
    int year = 1;
    int month = 1;
    int day = 1;
    friend constexpr bool operator==(const Ymd&, const Ymd&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Months counted from year 0, so that two dates a year apart never compare as the same month.
constexpr int AbsoluteMonth(int year, int month) {
    return 12 * year + (month - 1);
}
constexpr int AbsoluteMonth(const Ymd& d) {
    return AbsoluteMonth(d.year, d.month);
}
// Monday = 0 ... Sunday = 6.
int Weekday(const Ymd& d);
// The first day of the month n months away from d's month.
Ymd FirstOfMonth(const Ymd& d, int monthsAway = 0);
// Month index 0..11 of a month that may lie outside 1..12 (wraps both ways).
int MonthIndex(int month);

// The window's start after the clock reads `today`: the window is the previous and the current
// month. After any longer gap (or a clock moved back) the start becomes the first of the previous
// month, and every month that left the window has its win count zeroed.
struct WindowTrim {
    Ymd start;
    bool moved = false;
    std::vector<int> zeroedMonths;  // month indices 0..11
};
WindowTrim TrimWindow(const Ymd& start, const Ymd& today);
// Applies a trim's zeroing to the win counts (entries 0..11).
void ZeroWins(DailyDataList& data, const std::vector<int>& monthIndices);

// What a launch does to the saved days before the calendar is shown: makes a loaded list safe,
// trims the window to `today` and zeroes the counts of the months that left it. A clock that went
// back to an earlier month also zeroes the counts of the months of the old window that now lie
// ahead of today: they hold wins of those months (or of the same months a year before), never of
// the months the clock now shows. Month blocks are never removed, so a won day stays won whatever
// the clock did, and a zeroed count comes back from its month's won days (RestoreMonthWins).
struct WindowOpen {
    WindowTrim trim;
    std::vector<int> zeroedAhead;  // month indices 0..11
    bool changed = false;          // the list changed and must be saved
};
WindowOpen OpenWindow(DailyDataList& data, const Ymd& start, const Ymd& today);
// The count of (year, month) is at least the number of its won days. True when it was raised.
bool RestoreMonthWins(DailyDataList& data, int year, int month);

// Makes a loaded list safe to index: at least the twelve win-count entries. Returns true when
// entries were added.
bool PadLoaded(DailyDataList& data);
// Keeps only the month blocks of months inside [start's month, today's month], and the twelve
// win counts. Returns true when anything was removed. The game no longer calls it: a clock moved
// by months would take the won days of the real month with it.
bool PruneToWindow(DailyDataList& data, const Ymd& start, const Ymd& today);

// Index of the first complete 42-entry block of (year, month), or -1.
int FindMonthBlock(const DailyDataList& data, int year, int month);
// The block of (year, month), appended (with fresh level numbers for in-month days) if missing.
int FindOrAddMonthBlock(DailyDataList& data, int year, int month);

struct DayCell {
    int day = 0;  // day of the month, 1-based; only meaningful when inMonth
    bool inMonth = false;
    bool playable = false;  // inside the window and not after today
    bool solved = false;
    int levelId = -1;
    int dataIndex = -1;  // index of the cell's saved record
};

struct MonthView {
    int year = 1;
    int month = 1;
    int offset = 0;  // cell of day 1
    int days = 31;
    int firstDataIndex = -1;
    bool prevEnabled = false;
    bool nextEnabled = false;
    std::array<DayCell, kCells> cells{};
};

// Builds the grid of (year, month), binding each cell to its record (appending the month's block
// the first time the month is shown) and restoring the month's count from its won days.
MonthView BuildMonth(DailyDataList& data, int year, int month, const Ymd& start, const Ymd& today);
// The cell to select when the month is shown: today's day number, or the month's last day when
// the month has no such day.
int SelectCell(const MonthView& view, int dayOfMonth);
// A day can be played when it is playable and not yet won.
bool CanPlay(const MonthView& view, int cell);

// Books a won day. A day already won, or a record index out of range, books nothing.
struct WinResult {
    bool booked = false;
    bool gemGiven = false;
    int monthWins = 0;
};
WinResult BookWin(DailyDataList& data, GemMonth& gems, int dataIndex, int monthIndex,
                  int target = kWinTarget);
// The win count of month index 0..11 (0 when out of range or missing).
int MonthWins(const DailyDataList& data, int monthIndex);

// Pads or cuts a loaded gem list to twelve counts, negatives to 0. Returns true when changed.
bool NormaliseGems(GemMonth& gems);

// One month box of the gem collection.
struct GemBox {
    bool unlocked = false;  // the month has at least one gem: unlocked box and cover
    bool showGem = false;
    bool showAmount = false;  // only from two gems on
    std::string amount;       // "x{n}"
};
GemBox BoxFor(int count);
// The name at index i of a localised list, or "" when the list is short.
std::string NameAt(const std::vector<std::string>& names, int index);

}  // namespace daily
