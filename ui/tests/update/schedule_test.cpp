/*
 * The tests fix when a scheduled update check may run and how often progress is announced.
 * begin_scheduled_check() weighs the time since the last check against the failure count and the
 * focus, and records the new time when it lets a check start; end_scheduled_check() then counts or
 * clears failures, which sets the next wait. Times are passed in, so no test sleeps.
 */
#include "orlume/native/update/schedule.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace orlume::native::update {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

TEST(Throttle, WaitsLongerAfterEachFailureUpToSixHours) {
  struct Case {
    std::uint32_t failures;
    bool focused;
    std::chrono::seconds wait;
  };
  // Without failures, focus decides between 60 and 900 s. After a failure it no longer matters and
  // 900 s doubles per failure: four give 14,400 s, five would give 28,800 s and are capped at
  // 21,600 s. The largest count must reach the same cap without overflowing.
  const Case cases[] = {
      {0, true, 60s},     {0, false, 900s},
      {1, false, 1800s},  {1, true, 1800s},
      {2, false, 3600s},  {3, true, 7200s},
      {4, false, 14400s}, {5, false, 21600s},
      {16, true, 21600s}, {std::numeric_limits<std::uint32_t>::max(), false, 21600s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(throttle_wait(c.failures, c.focused), c.wait)
        << c.failures << " failures, focused " << c.focused;
  }
}

TEST(Throttle, SkipsOrChecksByWholeSecondsSinceTheLastCheck) {
  const Clock::time_point start{std::chrono::hours(1000)};
  struct Case {
    std::uint32_t failures;
    bool focused;
    Clock::duration elapsed;
    bool checks;
    const char* reason;
  };
  const Case cases[] = {
      {0, true, 59'900ms, false, "a focus 59.9 s after a success counts 59 s"},
      {0, true, 60s, true, "a focus 60 s after a success"},
      {0, false, 899s, false, "the loop before 900 s"},
      {0, false, 900s, true, "the loop at 900 s"},
      {3, true, 7199s, false, "a focus does not shorten the wait after failures"},
      {3, false, 7200s, true, "three failures wait 7,200 s"},
      {5, false, 21'599s, false, "five failures wait six hours"},
      {7, true, 21'600s, true, "six hours at most"},
      {0, true, -1s, true, "a clock earlier than the last check never skips"},
  };
  for (const auto& c : cases) {
    Schedule schedule{start, c.failures};
    auto now = start + c.elapsed;
    EXPECT_EQ(begin_scheduled_check(schedule, now, c.focused), c.checks) << c.reason;
    // Only a granted check moves last_check; if a refusal moved it too, frequent calls could put
    // off checks forever.
    EXPECT_EQ(schedule.last_check, c.checks ? now : start) << c.reason;
  }
}

TEST(Throttle, ChecksAtOnceWithoutAnEarlierCheck) {
  Schedule schedule;
  EXPECT_TRUE(begin_scheduled_check(schedule, Clock::time_point{}, true));
  EXPECT_FALSE(begin_scheduled_check(schedule, Clock::time_point{} + 1s, false));
}

TEST(Throttle, CountsFailuresSaturatingAndResetsOnSuccess) {
  Schedule schedule;
  end_scheduled_check(schedule, false);
  end_scheduled_check(schedule, false);
  EXPECT_EQ(schedule.failures, 2u);
  end_scheduled_check(schedule, true);
  EXPECT_EQ(schedule.failures, 0u);
  // At its maximum the count must stay put; wrapping to 0 would end the back-off.
  schedule.failures = std::numeric_limits<std::uint32_t>::max();
  end_scheduled_check(schedule, false);
  EXPECT_EQ(schedule.failures, std::numeric_limits<std::uint32_t>::max());
}

TEST(ProgressThrottle, AnnouncesAtMostOncePerQuarterSecond) {
  const std::chrono::steady_clock::time_point start{};
  ProgressThrottle throttle(start);
  EXPECT_FALSE(throttle.due(start + 100ms));
  EXPECT_FALSE(throttle.due(start + 249ms));
  EXPECT_TRUE(throttle.due(start + 250ms));
  // Measured from the announcement at 250 ms this is 249 ms, too early. Refused calls do not
  // restart the quarter second, or the call at 250 ms would have failed right after the one at 249
  // ms.
  EXPECT_FALSE(throttle.due(start + 499ms));
  EXPECT_TRUE(throttle.due(start + 500ms));
}

}  // namespace
}  // namespace orlume::native::update
