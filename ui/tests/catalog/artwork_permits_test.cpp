// desktop_artwork on the application's wiring (headless backend) against a stand-in daemon that
// holds its replies until told, or never answers: at most four artwork requests are with the daemon
// at once, and a waiting one goes as soon as one of them ends.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "orlume/native/kit/desktop.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::native::catalog {
namespace {

using namespace std::chrono_literals;

// The application on the headless backend and a stand-in daemon under a scenario, with its log.
class ArtworkPermits : public ::testing::Test {
 protected:
  void start_daemon(const char* scenario) {
    ASSERT_TRUE(application_.start({.scenario = scenario}));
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
        [&] { return application_.requests().size() == 4 && desktop_->artwork_permits.waiting() == 1; },
        10s));
    EXPECT_EQ(application_.requests().size(), 4U);
    EXPECT_TRUE(answers().empty());
  }

  test::ApplicationWorld application_{test::no_daemon};
  Desktop* desktop_ = application_.app->state<Desktop>();
  std::vector<std::uint64_t> calls_;
};

TEST_F(ArtworkPermits, FourAreWithTheDaemonAtOnceAndTheFifthGoesRightAfterTheFirstReply) {
  start_daemon("hold-replies");
  ask_five();
  expect_four_sent_and_one_waiting();

  // One reply let go: its permit passes to the fifth, whose request follows with the other three
  // still held.
  application_.daemon()->send("1");
  ASSERT_TRUE(application_.backend->run_until(
      [&] { return application_.requests().size() == 5 && answers().size() == 1; }, 10s));
  EXPECT_EQ(desktop_->artwork_permits.waiting(), 0U);
  EXPECT_TRUE(answers().front().ok);
  EXPECT_TRUE(answers().front().json.starts_with(R"("data:image/svg+xml,)")) << answers().front().json;

  application_.daemon()->send("2345");
  ASSERT_TRUE(application_.backend->run_until([&] { return answers().size() == 5; }, 10s));
  for (const auto& answer : answers()) EXPECT_TRUE(answer.ok) << answer.json;
  EXPECT_EQ(application_.requests().size(), 5U);
  EXPECT_EQ(desktop_->artwork_permits.available(), 4U);
}

TEST_F(ArtworkPermits, AFifthRequestWaitsForAPermitAndGetsItsOwnDeadline) {
  start_daemon("never-answer");
  ask_five();
  expect_four_sent_and_one_waiting();

  // The four time out, give their permits back, and the fifth is sent and times out in turn.
  ASSERT_TRUE(application_.backend->run_until([&] { return answers().size() == 5; }, 60s));
  EXPECT_EQ(application_.requests().size(), 5U);
  for (const auto& answer : answers()) {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.json, R"("Artwork unavailable")");
  }
  EXPECT_EQ(desktop_->artwork_permits.available(), 4U);
}

}  // namespace
}  // namespace orlume::native::catalog
