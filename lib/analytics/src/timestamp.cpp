/*
 * Formats clock times as Unix seconds and as UTC text with milliseconds.
 */
#include "orlume/analytics/timestamp.hpp"

#include <ctime>

#include <fmt/format.h>

namespace orlume::analytics {

std::int64_t unix_seconds(std::chrono::system_clock::time_point moment) {
  return std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
}

std::string rfc3339_millis(std::chrono::system_clock::time_point moment) {
  const auto millis = std::chrono::floor<std::chrono::milliseconds>(moment);
  // Floor rounds towards the past, so the remainder stays within 0 to 999 even before 1970: one
  // millisecond before the epoch gives 23:59:59.999, not a negative fraction.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(millis);
  const std::time_t whole = static_cast<std::time_t>(seconds.time_since_epoch().count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  // tm_year counts from 1900 and tm_mon from 0.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, (millis - seconds).count());
}

}  // namespace orlume::analytics
