// UTC dates as the saved data holds them: a count of 100-nanosecond ticks
// since 0001-01-01 00:00, with no time zone. The current time comes from
// Clock, which tests can pin.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 0001-01-01 00:00 up to the last tick of 9999-12-31.
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside MinTicks..MaxTicks, as saved dates must be checked.
    explicit DateTime(int64_t ticks);
    static std::optional<DateTime> TryFromTicks(int64_t ticks);

    // Throws std::out_of_range for a date or time that does not exist.
    static DateTime FromYMD(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime UtcNow();

    int64_t Ticks() const { return ticks_; }
    int64_t ToUnixSeconds() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const;

    // The results must stay within the date range (std::out_of_range otherwise).
    DateTime AddDays(double days) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const;
    // Same day and time in a month n months on, the day clamped to that month's length.
    DateTime AddMonths(int months) const;

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // "YYYY-MM-DDTHH:MM:SSZ"
    std::string ToIsoString() const;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    int64_t ticks_ = 0;
};

// The source of the current UTC time.
class Clock {
public:
    static DateTime UtcNow();
    // Pins the current time (nullopt returns to the system clock).
    static void SetUtcNowForTests(std::optional<DateTime> now);
};

}  // namespace engine
