/*
 * Checks the exact text of timestamps and log lines. Most line tests pass the fixed timestamp "T",
 * so the expected text does not depend on a clock, and build their fields directly through
 * fields_of, which leaves redaction by name out of the picture.
 */
#include "orlume/diagnostics/line.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace orlume::diagnostics {
namespace {

using namespace std::chrono;

Fields fields_of(std::string message, std::vector<std::pair<std::string, std::string>> pairs = {}) {
  return Fields{std::move(message), std::move(pairs)};
}

TEST(Timestamp, IsUtcWithThreeDecimals) {
  // The extra 999 microseconds show that the fraction is cut, not rounded: .417 and not .418.
  auto when = sys_days{2026y / March / 1} + 9h + 15min + 2s + 417ms + 999us;
  EXPECT_EQ(timestamp(when), "2026-03-01T09:15:02.417Z");
  EXPECT_EQ(timestamp(sys_days{1999y / December / 31}), "1999-12-31T00:00:00.000Z");
}

TEST(FormatLine, WritesTimestampLevelTargetMessageAndFields) {
  EXPECT_EQ(format_line("T", log::Level::Warn, "orlume_desktop_daemon::crash",
                        fields_of("crash_report_rejected", {{"status", "429"}})),
            "T WARN orlume_desktop_daemon::crash crash_report_rejected status=429");
}

// The space before the message is written even when the message is empty, so the fields keep their
// place in the line.
TEST(FormatLine, AnEventWithoutMessageLeavesTwoSpacesAfterTheTarget) {
  EXPECT_EQ(format_line("T", log::Level::Info, "orlume_x", fields_of("", {{"code", "1"}})),
            "T INFO orlume_x  code=1");
}

// The NUL row passes an explicit length of 4, since the text would otherwise end at the NUL. In
// the ill-formed row 0xff can never begin a character and 0xc3 lacks its second byte, so each
// becomes its own U+FFFD.
TEST(FormatLine, OutsideTextCannotStartANewLine) {
  struct Case {
    const char* reason;
    std::string message;
    std::string value;
    std::string expected;
  } cases[] = {
      {"a newline in the message", "a\nT ERROR orlume_x forged", "v",
       "T INFO orlume_x a\\nT ERROR orlume_x forged error=v"},
      {"a carriage return in a value", "m", "a\rb", "T INFO orlume_x m error=a\\rb"},
      {"a tab and an escape character", "m", "a\tb\x1b[2J", "T INFO orlume_x m error=a\\tb\\x1b[2J"},
      {"a NUL byte and DEL", "m", std::string("a\0b\x7f", 4), "T INFO orlume_x m error=a\\x00b\\x7f"},
      {"ill-formed UTF-8 becomes U+FFFD", "m", "a\xff\xc3", "T INFO orlume_x m error=a\uFFFD\uFFFD"},
      {"well-formed UTF-8 stays", "m", "caf\u00e9 \u20ac", "T INFO orlume_x m error=caf\u00e9 \u20ac"},
  };
  for (const Case& c : cases) {
    std::string line =
        format_line("T", log::Level::Info, "orlume_x", fields_of(c.message, {{"error", c.value}}));
    EXPECT_EQ(line, c.expected) << c.reason;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << c.reason;
  }
}

}  // namespace
}  // namespace orlume::diagnostics
