/*
 * Turns crash records, problems and play times into the short texts that events carry. Exit
 * details become a status plus the raw signal or code, and a duration becomes a coarse range.
 */
#include "orlume/analytics/game_properties.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "orlume/core/json/record.hpp"

namespace orlume::analytics {

namespace {

json::Value string_value(std::string value) {
  return json::Value::string(std::move(value));
}

// Negative exit codes are Windows status values: their 32-bit pattern in hexadecimal.
std::string code_text(std::int32_t code) {
  // For example, 3 gives "3" and -1 gives "0xFFFFFFFF".
  if (code >= 0) return std::to_string(code);
  return fmt::format("0x{:08X}", static_cast<std::uint32_t>(code));
}

std::string lower(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
  return value;
}

}  // namespace

std::string code(acquisition::Problem problem) {
  auto written = json::to_value(problem);
  return written.is_string() ? written.as_string() : std::string("unknown");
}

// A signal takes precedence over an exit code. Signal 11 gives status "signal_11", and code -1
// gives status "exit_code_0xffffffff" while "code" keeps its capitals.
Properties exit_properties(const Crash& crash) {
  if (crash.signal) {
    const std::string signal = std::to_string(*crash.signal);
    return {{"status", string_value("signal_" + signal)}, {"signal", string_value(signal)}};
  }
  if (crash.code) {
    const std::string code = code_text(*crash.code);
    return {{"status", string_value("exit_code_" + lower(code))}, {"code", string_value(code)}};
  }
  return {{"status", string_value("unknown")}};
}

// Lower bounds are inclusive: 60 is "1_10m" and 3600 is "over_1h". A negative span, possible when
// the clock is set back, is "under_1m".
std::string_view played_for(std::int64_t seconds) {
  if (seconds < 60) return "under_1m";
  if (seconds < 600) return "1_10m";
  if (seconds < 3600) return "10_60m";
  return "over_1h";
}

}  // namespace orlume::analytics
