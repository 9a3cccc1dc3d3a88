/*
 * Runs read_command_line over a table of accepted and refused argument lists. The first argument
 * stands for the program's name, so a valid list has exactly three entries.
 */
#include "orlume/checkout_presenter/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orlume::checkout_presenter {
namespace {

TEST(CommandLine, TakesAnAbsoluteFolderAndAPositive32BitProcessId) {
  // An empty pid means the whole line must be refused. The upper limit is tried from both sides:
  // 2147483647 is the largest signed 32-bit value and passes, while 2147483648 does not.
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<pid_t> pid;
    const char* why;
  } cases[] = {
      {{"p", "/assets", "42"}, 42, "plain"},
      {{"p", "/assets", "+42"}, 42, "a plus sign"},
      {{"p", "/assets", "2147483647"}, 2147483647, "the largest"},
      {{"p", "/assets", "0"}, std::nullopt, "zero"},
      {{"p", "/assets", "-5"}, std::nullopt, "negative"},
      {{"p", "/assets", ""}, std::nullopt, "empty"},
      {{"p", "/assets", " 42"}, std::nullopt, "a leading space"},
      {{"p", "/assets", "42a"}, std::nullopt, "a trailing letter"},
      {{"p", "/assets", "2147483648"}, std::nullopt, "past 32 bits"},
      {{"p", "/assets", "++42"}, std::nullopt, "two signs"},
      {{"p", "/assets", "+"}, std::nullopt, "a sign alone"},
      {{"p", "/assets", "0x2a"}, std::nullopt, "hexadecimal"},
      {{"p", "assets", "42"}, std::nullopt, "a relative folder"},
      {{"p", "", "42"}, std::nullopt, "an empty folder"},
      {{"p", "/assets"}, std::nullopt, "one argument"},
      {{"p", "/assets", "42", "x"}, std::nullopt, "three arguments"},
  };
  for (const auto& c : cases) {
    auto read = read_command_line(c.arguments);
    EXPECT_EQ(read.has_value(), c.pid.has_value()) << c.why;
    // Reads the result only when both sides have a value; a mismatch was already reported above,
    // and dereferencing an empty result would be undefined.
    if (read && c.pid) {
      EXPECT_EQ(read->game_pid, *c.pid) << c.why;
      EXPECT_EQ(read->assets, "/assets");
    }
  }
}

}  // namespace
}  // namespace orlume::checkout_presenter
