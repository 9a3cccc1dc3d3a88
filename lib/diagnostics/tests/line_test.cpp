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
  auto when = sys_days{2026y / March / 1} + 9h + 15min + 2s + 417ms + 999us;
  EXPECT_EQ(timestamp(when), "2026-03-01T09:15:02.417Z");
  EXPECT_EQ(timestamp(sys_days{1999y / December / 31}), "1999-12-31T00:00:00.000Z");
}

TEST(FormatLine, WritesTimestampLevelTargetMessageAndFields) {
  EXPECT_EQ(format_line("T", log::Level::Warn, "orlume_desktop_daemon::crash",
                        fields_of("crash_report_rejected", {{"status", "429"}})),
            "T WARN orlume_desktop_daemon::crash crash_report_rejected status=429");
}

TEST(FormatLine, AnEventWithoutMessageLeavesTwoSpacesAfterTheTarget) {
  EXPECT_EQ(format_line("T", log::Level::Info, "orlume_x", fields_of("", {{"code", "1"}})),
            "T INFO orlume_x  code=1");
}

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

TEST(FormatLine, AnEventGivesTheSameLineStraightAsThroughItsFields) {
  const auto when = sys_days{2026y / March / 1} + 9h + 15min + 2s + 417ms;
  const std::string long_value(300, 'v');
  struct Case {
    const char* reason;
    const char* message;
    std::vector<log::Field> fields;
  } cases[] = {
      {"no fields", "started", {}},
      {"no message", "", {{"code", "E1"}}},
      {"numbers and booleans under any name",
       "m",
       {{"user", -3}, {"bytes", 7U}, {"ok", true}, {"eof", false}}},
      {"text under allowed and other names", "m", {{"error", "refused"}, {"path", "/home/x"}}},
      {"a text field named message replaces the message", "m", {{"status", 1}, {"message", "from field"}}},
      {"the last message field wins", "m", {{"message", "first"}, {"message", "second"}}},
      {"a float named message becomes the message", "m", {{"message", 2.5}, {"elapsed_ms", 1.25}}},
      {"a float under another name is hidden", "m", {{"ratio", 0.5}}},
      {"a number named message stays a field", "m", {{"message", 4}}},
      {"outside text is escaped", "a\nb", {{"error", "x\ry\x1b"}, {"kind\t", "z"}}},
      {"a long value", "m", {{"error", long_value}}},
  };
  for (const Case& c : cases) {
    const log::Event event{log::Level::Warn, "orlume_x::y", c.message, c.fields};
    EXPECT_EQ(format_line(when, event),
              format_line(timestamp(when), event.level, event.target, Fields::of(event)))
        << c.reason;
  }
}

}  // namespace
}  // namespace orlume::diagnostics
