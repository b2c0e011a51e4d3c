/*
 * Turns UTC instants into text and ISO text back into instants. Both formatters round down to a
 * whole day or second first and print the remainder, so instants before 1970 come out right. The
 * parser checks a fixed 19-character date and time, then walks an optional fraction and zone with
 * a moving position, and accepts the text only if that position ends exactly at its end.
 */
#include "platform/NetTime.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// Reads exactly `count` decimal digits, with no sign or spaces. The length is checked first, so
// callers may pass a position past the end; on failure `out` is left untouched.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

NetTime MinNetTime() {
    using namespace std::chrono;
    return NetTime(sys_days(year(1) / January / 1).time_since_epoch());
}

std::string FormatUtc(NetTime time) {
    using namespace std::chrono;
    // floor goes towards the past, unlike a plain cast: 1 ms before 1970 gives the day 1969-12-31
    // and a remainder of 23:59:59.999, never a negative time of day.
    const sys_days day = floor<days>(time);
    const year_month_day ymd(day);
    const hh_mm_ss<milliseconds> clock(time - day);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return buf;
}

std::string FormatLocal(NetTime time) {
    using namespace std::chrono;
    const auto secs = floor<seconds>(time);
    const int millis = static_cast<int>((time - secs).count());
    const std::time_t t = static_cast<std::time_t>(secs.time_since_epoch().count());
    std::tm local{};
    // localtime_r gives null when the year does not fit its tm; the text is then in UTC,
    // recognisable by its T and Z.
    if (!localtime_r(&t, &local)) return FormatUtc(time);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return buf;
}

std::optional<NetTime> ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    int y, mo, d, h, mi, s;
    // The order matters: the size test must come before the direct indexing of text[4] and later,
    // which has no bounds check of its own.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Second 60 is let through for leap seconds and becomes 59 below, so 23:59:60 reads as
    // 23:59:59.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    size_t at = 19;
    milliseconds fraction{0};
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const size_t start = at;
        int scale = 100, ms = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the third add nothing because scale has reached 0: ".123456" gives 100 +
            // 20 + 3 = 123 ms, cut rather than rounded, and ".5" gives 500.
            ms += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start) return std::nullopt;
        fraction = milliseconds(ms);
    }
    minutes offset{0};
    if (at < text.size()) {
        const char zone = text[at];
        if (zone == 'Z' || zone == 'z') {
            ++at;
        } else if (zone == '+' || zone == '-') {
            int oh, om;
            if (!Digits(text, at + 1, 2, oh)) return std::nullopt;
            size_t next = at + 3;
            // The colon is optional: "+05:30" and "+0530" both give 330 minutes.
            if (next < text.size() && text[next] == ':') ++next;
            if (!Digits(text, next, 2, om) || oh > 23 || om > 59) return std::nullopt;
            offset = minutes(oh * 60 + om) * (zone == '-' ? -1 : 1);
            at = next + 2;
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    const auto local = sys_days(ymd) + hours(h) + minutes(mi) + seconds(std::min(s, 59)) + fraction;
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 13:07 at +02:00 is
    // 11:07 UTC.
    return NetTime(duration_cast<milliseconds>((local - offset).time_since_epoch()));
}

}  // namespace platform
