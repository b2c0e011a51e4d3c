/*
 * Converts between tick counts and calendar dates, with day 0 at 0001-01-01. FromYMD and AddMonths
 * turn a date into days through DaysFromCivil, and the date getters go back through CivilFromDays;
 * the time of day is the remainder within a day. Computed results pass through the checking
 * constructor, so a DateTime stays in range. Clock supplies the current time, or the pinned one,
 * which a mutex guards.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    y -= m <= 2;
    // Floors for negative years; plain division would round towards zero and leave yoe outside
    // 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306,
    // which makes 0001-01-01 come out as day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The formula counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146097 + doe - 306;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took away.
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

void CheckTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("date ticks " + std::to_string(ticks) +
                                " lie outside 0001-01-01..9999-12-31");
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
std::optional<DateTime>& PinnedNow() {
    static std::optional<DateTime> now;
    return now;
}

}  // namespace

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    CheckTicks(ticks);
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks) {
    // Tested first so that bad ticks give nullopt, not the constructor's exception.
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

DateTime DateTime::FromYMD(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth is called, since that throws its own error for a bad
    // month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "no such date %04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                      minute, second);
        throw std::out_of_range(buf);
    }
    const int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond);
}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t t = ticks_ - UnixEpochTicks;
    // Floor, so times before 1970 round towards the past like the ticks do.
    return t >= 0 ? t / TicksPerSecond : -((-t + TicksPerSecond - 1) / TicksPerSecond);
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond);
}

// The + 1 matches Sunday = 0: day 0 gives 1, Monday, and day 719162, 1970-01-01, gives 4,
// Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the limit less the ticks, so the sum is formed after it is known to fit.
    if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks_ < MinTicks - ticks))
        throw std::out_of_range("date arithmetic leaves 0001-01-01..9999-12-31");
    return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddDays(double days) const {
    const double t = std::round(days * static_cast<double>(TicksPerDay));
    // Written as a negated <= so that NaN fails too; casting NaN or a huge double to int64_t is
    // undefined.
    if (!(std::fabs(t) <= static_cast<double>(MaxTicks)))
        throw std::out_of_range("date arithmetic leaves 0001-01-01..9999-12-31");
    return AddTicks(static_cast<int64_t>(t));
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double t = std::round(seconds * static_cast<double>(TicksPerSecond));
    if (!(std::fabs(t) <= static_cast<double>(MaxTicks)))
        throw std::out_of_range("date arithmetic leaves 0001-01-01..9999-12-31");
    return AddTicks(static_cast<int64_t>(t));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    // Months since year 0: 2024-01-31 plus one month gives 24289, so year 2024 and month 2, and
    // the day is clamped from 31 to 29.
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // Floors so that month stays in 1..12 for a negative index and the year check below can reject
    // it.
    const int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("date arithmetic leaves 0001-01-01..9999-12-31");
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DaysFromCivil(year, month, day) * TicksPerDay + ticks_ % TicksPerDay);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("no month " + std::to_string(month));
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buf;
}

DateTime Clock::UtcNow() {
    {
        std::lock_guard lock(ClockMutex());
        // The pinned value is copied while the lock is held; the system clock is read after the
        // lock is released.
        if (PinnedNow()) return *PinnedNow();
    }
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime(DateTime::UnixEpochTicks + since / 100);
}

void Clock::SetUtcNowForTests(std::optional<DateTime> now) {
    std::lock_guard lock(ClockMutex());
    PinnedNow() = now;
}

}  // namespace engine
