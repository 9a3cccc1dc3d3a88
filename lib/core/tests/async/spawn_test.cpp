/*
 * Checks that a spawned task which fails is reported with its name and a readable cause, and that
 * a successful one is silent. The fixture installs a hook that collects reports, and a separate
 * test captures what the default hook prints. Tasks run only inside run(), on the test's own
 * thread, so the reports need no lock and come in spawn order.
 */
#include "orlume/core/async/spawn.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "orlume/core/io_error.hpp"

namespace orlume::async {
namespace {

struct Report {
  std::string task;
  std::string failure;
  bool operator==(const Report&) const = default;
};

// Collects the hook's reports for one test and restores the default afterwards.
class SpawnReports : public ::testing::Test {
 protected:
  void SetUp() override {
    set_failure_hook([this](std::string_view task, std::string_view failure) {
      // The views are copied into strings, as the reports are read after the hook has returned.
      reports_.push_back({std::string(task), std::string(failure)});
    });
  }
  // The hook captures the fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { set_failure_hook(nullptr); }

  asio::io_context context_;
  std::vector<Report> reports_;
};

awaitable<void> throws_runtime_error() {
  throw std::runtime_error("socket vanished");
  // Never reached, but it makes this function a coroutine. Without it the exception would leave
  // the call itself instead of failing the task.
  co_return;
}
awaitable<IoResult<int>> returns_io_error() {
  co_return fail(IoError{IoErrorKind::BrokenPipe, "peer gone"});
}
awaitable<IoResult<int>> returns_value() {
  co_return 1;
}
awaitable<void> finishes() {
  co_return;
}

enum class Problem { Unavailable };
// Supplies the text expected for the "domain" task, whose error is a plain enum and not an
// IoError.
std::string_view to_string(Problem) {
  return "unavailable";
}
awaitable<Result<void, Problem>> returns_problem() {
  co_return fail(Problem::Unavailable);
}

TEST_F(SpawnReports, FailingTasksAreReportedByNameAndSucceedingOnesAreNot) {
  spawn(context_.get_executor(), throws_runtime_error(), "thrower");
  spawn(context_.get_executor(), returns_io_error(), "writer");
  spawn(context_.get_executor(), returns_value(), "quiet reader");
  spawn(context_.get_executor(), finishes(), "quiet void");
  spawn(context_.get_executor(), returns_problem(), "domain");
  context_.run();
  const std::vector<Report> expected{
      {"thrower", "exception: socket vanished"},
      {"writer", "BrokenPipe: peer gone"},
      {"domain", "unavailable"},
  };
  EXPECT_EQ(reports_, expected);
}

TEST(SpawnDefaultHook, WritesOneLineToStandardError) {
  asio::io_context context;
  ::testing::internal::CaptureStderr();
  spawn(context.get_executor(), returns_io_error(), "writer");
  context.run();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "task writer failed: BrokenPipe: peer gone\n");
}

}  // namespace
}  // namespace orlume::async
