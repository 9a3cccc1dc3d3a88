/*
 * Checks the wait before the next post, given the number of failures in a row.
 */
#include <gtest/gtest.h>

#include "orlume/analytics/sender.hpp"

namespace orlume::analytics {
namespace {

TEST(RetryAfter, DoublesFromThirtySecondsUpToHalfAnHour) {
  using std::chrono::seconds;
  EXPECT_EQ(retry_after(0), seconds(30));
  EXPECT_EQ(retry_after(1), seconds(30));
  EXPECT_EQ(retry_after(2), seconds(60));
  EXPECT_EQ(retry_after(3), seconds(120));
  EXPECT_EQ(retry_after(4), seconds(240));
  EXPECT_EQ(retry_after(5), seconds(480));
  EXPECT_EQ(retry_after(6), seconds(960));
  // Doubling would give 1920, so the cap applies from here; the huge count below must not
  // overflow.
  EXPECT_EQ(retry_after(7), seconds(1800));
  EXPECT_EQ(retry_after(4000000000u), seconds(1800));
}

}  // namespace
}  // namespace orlume::analytics
