// desktop_artwork on the application's wiring (headless backend) against a stand-in daemon that
// holds its replies until told, or never answers: at most four artwork requests are with the daemon
// at once, and a waiting one goes as soon as one of them ends.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "headless_application.hpp"
#include "orlume/native/shell/desktop.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/headless_calls.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::catalog {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t lines_in(const fs::path& file) {
  return orlume::testing::read_lines(file).size();
}

// The application on the headless backend and a stand-in daemon under a scenario, with its log.
class ArtworkPermits : public ::testing::Test {
 protected:
  void start_daemon(const char* scenario) {
    daemon_.emplace(orlume::testing::stand_in_daemon(
        {"--data-dir", control_.string(), "--request-log", log_.string(), "--scenario", scenario}));
    ASSERT_TRUE(orlume::testing::daemon_listens_within(control_, 5s));
    ASSERT_NE(desktop_, nullptr);
  }

  // Five artwork calls at once, each for a path the demo catalogue hands out.
  void ask_five() {
    for (int i = 0; i < 5; ++i) {
      calls_.push_back(application_.backend->invoke(
          "main", "desktop_artwork", R"({"path":"art/game_00)" + std::to_string(i + 1) + R"(/key-art"})"));
    }
  }

  std::vector<orlume::testing::Answer> answers() const {
    std::vector<orlume::testing::Answer> answered;
    for (const std::uint64_t call : calls_) {
      if (auto answer = orlume::testing::answer_to(*application_.journal, call)) answered.push_back(*answer);
    }
    return answered;
  }

  // The fifth waits on the semaphore, so while it waits no fifth request can have been sent.
  void expect_four_sent_and_one_waiting() {
    ASSERT_TRUE(application_.backend->run_until(
        [&] { return lines_in(log_) == 4 && desktop_->artwork_permits.waiting() == 1; }, 10s));
    EXPECT_EQ(lines_in(log_), 4U);
    EXPECT_TRUE(answers().empty());
  }

  orlume::testing::TempDir root_;
  orlume::testing::ScopedVariable data_home_{"XDG_DATA_HOME", (root_.path() / "data").string()};
  fs::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  fs::path log_ = root_.path() / "requests.log";
  std::optional<orlume::testing::Process> daemon_;
  test::HeadlessApplication application_;
  Desktop* desktop_ = application_.app->state<Desktop>();
  std::vector<std::uint64_t> calls_;
};

TEST_F(ArtworkPermits, FourAreWithTheDaemonAtOnceAndTheFifthGoesRightAfterTheFirstReply) {
  start_daemon("hold-replies");
  ask_five();
  expect_four_sent_and_one_waiting();

  // One reply let go: its permit passes to the fifth, whose request follows with the other three
  // still held.
  daemon_->send("1");
  ASSERT_TRUE(
      application_.backend->run_until([&] { return lines_in(log_) == 5 && answers().size() == 1; }, 10s));
  EXPECT_EQ(desktop_->artwork_permits.waiting(), 0U);
  EXPECT_TRUE(answers().front().ok);
  EXPECT_TRUE(answers().front().json.starts_with(R"("data:image/svg+xml,)")) << answers().front().json;

  daemon_->send("2345");
  ASSERT_TRUE(application_.backend->run_until([&] { return answers().size() == 5; }, 10s));
  for (const auto& answer : answers()) EXPECT_TRUE(answer.ok) << answer.json;
  EXPECT_EQ(lines_in(log_), 5U);
  EXPECT_EQ(desktop_->artwork_permits.available(), 4U);
}

TEST_F(ArtworkPermits, AFifthRequestWaitsForAPermitAndGetsItsOwnDeadline) {
  start_daemon("never-answer");
  ask_five();
  expect_four_sent_and_one_waiting();

  // The four time out, give their permits back, and the fifth is sent and times out in turn.
  ASSERT_TRUE(application_.backend->run_until([&] { return answers().size() == 5; }, 60s));
  EXPECT_EQ(lines_in(log_), 5U);
  for (const auto& answer : answers()) {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.json, R"("Artwork unavailable")");
  }
  EXPECT_EQ(desktop_->artwork_permits.available(), 4U);
}

}  // namespace
}  // namespace orlume::native::catalog
