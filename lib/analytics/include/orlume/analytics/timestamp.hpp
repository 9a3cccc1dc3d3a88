#pragma once
// Time stamps of queued events: RFC 3339 in UTC with milliseconds, "2026-01-31T09:15:02.125Z".

#include <chrono>
#include <cstdint>
#include <string>

namespace orlume::analytics {

[[nodiscard]] std::string rfc3339_millis(std::chrono::system_clock::time_point moment);
[[nodiscard]] std::int64_t unix_seconds(std::chrono::system_clock::time_point moment);

}  // namespace orlume::analytics
