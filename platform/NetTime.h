// Points in time read from the network: a UTC instant in milliseconds, which
// reaches back to the year 1 (the "no answer" value) and far past 2036.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using NetTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The smallest date a time query answers with when it failed: 0001-01-01 00:00:00 UTC.
NetTime MinNetTime();

// "1900-01-01T00:00:00.500Z"; in UTC, for logs and tests.
std::string FormatUtc(NetTime time);
// The same instant on the device's clock face: "1900-01-01 00:00:00.500" in local time.
std::string FormatLocal(NetTime time);

// Reads an ISO 8601 date and time as time services send it:
// "2026-12-30T13:07:03.123456+00:00", "2026-12-30T13:07:03Z" or without a zone (UTC).
// Every field is range-checked (a 30 February is refused); none on any fault.
std::optional<NetTime> ParseIsoDateTime(std::string_view text);

}  // namespace platform
