// The built program's own ends before any window exists: run with no display at all.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "orlume/testing/process.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::checkout_presenter {
namespace {

struct PresenterRun {
  // Stays -1 when the program does not finish in time, so a hang fails the status comparison.
  int status = -1;
  std::string written;  // standard output and standard error together
};

PresenterRun run_presenter(const std::vector<std::string>& arguments) {
  orlume::testing::ScopedVariable no_display("DISPLAY", std::nullopt);
  orlume::testing::ScopedVariable no_wayland("WAYLAND_DISPLAY", std::nullopt);
  orlume::testing::TempDir temp;
  // Both streams go to the same file, so one read covers everything the program wrote.
  orlume::testing::Process presenter(
      orlume::testing::built_program("orlume-checkout-presenter"), arguments,
      {.environment = {}, .output = temp.path() / "out", .errors = temp.path() / "out"});
  // With its input closed, a program that did wait for lines would meet the end of input instead
  // of blocking on it.
  presenter.close_input();
  PresenterRun run;
  if (!presenter.exits_within(std::chrono::seconds(30))) return run;
  run.status = presenter.wait();
  std::stringstream written;
  written << std::ifstream(temp.path() / "out").rdbuf();
  run.written = written.str();
  return run;
}

// These lists leave out the program's name, unlike those given to read_command_line directly.
// Status 2 tells a refused command line from the 0 of a game that is gone.
TEST(PresenterProgram, ARefusedCommandLineEndsWithStatus2AndWritesNothing) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"/assets"},
      {"/assets", "42", "extra"},
      {"assets", "42"},
      {"/assets", "0"},
      {"/assets", "-5"},
      {"/assets", ""},
      {"/assets", " 42"},
      {"/assets", "42a"},
      {"/assets", "2147483648"},
  };
  for (const auto& arguments : refused) {
    PresenterRun run = run_presenter(arguments);
    // The label shows at most the first two arguments, so the list with "extra" appears as
    // "/assets 42".
    std::string shown =
        arguments.empty() ? "(none)" : arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : "");
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.written, "") << shown;
  }
}

TEST(PresenterProgram, AGameThatIsNotRunningEndsItWithStatus0AndNothingWritten) {
  // Above the kernel's largest process id, so no process has it.
  PresenterRun run = run_presenter({"/assets", "+2147483647"});
  // Status 0 rather than 2 also shows that the plus sign and the largest 32-bit value got through
  // the command line check.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.written, "");
}

}  // namespace
}  // namespace orlume::checkout_presenter
