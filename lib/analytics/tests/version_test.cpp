/*
 * Pins down which version texts `parts` reads as three numbers and which it refuses.
 */
#include <gtest/gtest.h>

#include "orlume/analytics/version.hpp"

namespace orlume::analytics::newer {
namespace {

TEST(VersionParts, ReadThreeNumbersAndIgnoreSuffixesAndExtraPieces) {
  EXPECT_EQ(parts("1.0.14"), (Parts{1, 0, 14}));
  EXPECT_EQ(parts("1.0.14-beta.2"), (Parts{1, 0, 14}));
  EXPECT_EQ(parts("1.0.14+build.7"), (Parts{1, 0, 14}));
  EXPECT_EQ(parts("1.0.14.7"), (Parts{1, 0, 14}));
  // 2^64 - 1, the largest number a 64-bit part can hold.
  EXPECT_EQ(parts("18446744073709551615.0.0"), (Parts{18446744073709551615u, 0, 0}));
}

TEST(VersionParts, GiveNothingForTextsThatAreNotThreeNumbers) {
  // 18446744073709551616 is one above that limit and must be refused, not wrapped to 0. Signs and
  // a leading space are refused too.
  for (auto text :
       {"", "1.0", "1", "1..2", "a.b.c", "1.0.x", "-1.0.0", "1.0.+1", "18446744073709551616.0.0", " 1.0.0"}) {
    EXPECT_FALSE(parts(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace orlume::analytics::newer
