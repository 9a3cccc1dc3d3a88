#pragma once
// The text line of one event, before redaction:
//   2026-03-01T09:15:02.417Z WARN orlume_desktop_daemon::crash crash_report_rejected status=429

#include <chrono>
#include <string>
#include <string_view>

#include "orlume/core/log.hpp"
#include "orlume/diagnostics/fields.hpp"

namespace orlume::diagnostics {

// UTC, RFC 3339 with milliseconds: 2026-03-01T09:15:02.417Z.
std::string timestamp(std::chrono::system_clock::time_point when);

// Target, message and values are escaped so that no outside text can break the line in two.
std::string format_line(std::string_view timestamp, log::Level level, std::string_view target,
                        const Fields& fields);
// The line of an event at `when`, built in one piece straight from the event (the same text as
// through Fields).
std::string format_line(std::chrono::system_clock::time_point when, const log::Event& event);

}  // namespace orlume::diagnostics
