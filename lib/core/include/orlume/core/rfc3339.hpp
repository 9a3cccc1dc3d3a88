#pragma once
// Date-times as RFC 3339 texts: read with any offset and held in UTC, written in UTC with "Z".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orlume {

using UtcTime = std::chrono::sys_time<std::chrono::nanoseconds>;

// Where "now" comes from; tests pass a fixed one.
using UtcClock = UtcTime (*)();
[[nodiscard]] UtcTime system_utc_now();

// "2030-01-31T09:15:02Z", "2030-01-31t10:15:02.5+01:00": a full date, "T" (either case), a time
// with optional fractional seconds (up to nine digits kept, more refused), then "Z" (either case) or
// an offset ±HH:MM. Nothing else is accepted; none when the text is not such a date-time.
[[nodiscard]] std::optional<UtcTime> read_rfc3339(std::string_view text);

// In UTC with "Z"; fractional seconds only when they are not zero, as 3, 6 or 9 digits.
[[nodiscard]] std::string write_rfc3339(UtcTime moment);

}  // namespace orlume
