/*
 * Pins down how version texts are parsed, written back and ordered. Parsing gives an empty
 * optional for anything but a complete semantic version, and the other tests build on versions
 * parsed that way. Two orderings are kept apart: `precedence` ignores build metadata, while
 * `compare` also ranks by it.
 */
#include "orlume/platform/updater/version.hpp"

#include <gtest/gtest.h>

namespace orlume::platform::updater {
namespace {

TEST(SemanticVersion, ReadsCompleteVersionsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool valid;
    const char* reason;
  };
  // The largest major is 2^64 - 1, and one more has to be refused rather than wrap round to 0. A
  // lone "0" is a valid number; only a zero before further digits is refused.
  const Case cases[] = {
      {"1.0.14", true, "plain"},
      {"0.0.0", true, "zero"},
      {"1.0.15-beta.1", true, "pre-release"},
      {"1.0.0-alpha-1.0+build.7-x", true, "hyphens inside identifiers"},
      {"18446744073709551615.0.0", true, "the largest major"},
      {"1.0", false, "two numbers"},
      {"1.0.0.0", false, "four numbers"},
      {"v1.0.0", false, "a leading v"},
      {" 1.0.0", false, "surrounding space"},
      {"01.0.0", false, "a leading zero"},
      {"1.0.0-01", false, "a numeric pre-release identifier with a leading zero"},
      {"1.0.0-", false, "an empty pre-release"},
      {"1.0.0-a..b", false, "an empty pre-release identifier"},
      {"1.0.0+", false, "empty build metadata"},
      {"1.0.0-a_b", false, "a character outside [0-9A-Za-z-]"},
      {"18446744073709551616.0.0", false, "a major beyond 64 bits"},
      {"", false, "empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Version::parse(c.text).has_value(), c.valid) << c.text << ": " << c.reason;
  }
}

TEST(SemanticVersion, WritesBackTheTextItRead) {
  // "1.0.0+01" is valid although "1.0.0-01" is not, because the rule on leading zeros leaves build
  // metadata out. The zero must survive the round trip.
  for (const char* text : {"1.0.14", "1.0.0-alpha.1", "2.3.4-rc.1+build.5", "1.0.0+01"}) {
    auto version = Version::parse(text);
    ASSERT_TRUE(version) << text;
    EXPECT_EQ(version->text(), text);
  }
}

TEST(SemanticVersion, RanksByCoreThenPreReleaseThenBuild) {
  // Each is lower than the next.
  const char* ascending[] = {
      "0.9.99",        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",    "1.0.0-beta.2",
      "1.0.0-beta.11", "1.0.0-rc.1",  "1.0.0",         "1.0.0+build.1",    "1.0.0+build.2", "1.0.1",
      "1.1.0",         "2.0.0",
  };
  // Neighbours are compared in both directions, 13 pairs from 14 entries. "beta.2" before
  // "beta.11" needs numeric comparison, as text order would reverse them. "1.0.0" before
  // "1.0.0+build.1" holds for `compare` only.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto lower = Version::parse(ascending[i]);
    auto higher = Version::parse(ascending[i + 1]);
    ASSERT_TRUE(lower && higher);
    EXPECT_EQ(compare(*lower, *higher), std::strong_ordering::less)
        << ascending[i] << " < " << ascending[i + 1];
    EXPECT_EQ(compare(*higher, *lower), std::strong_ordering::greater);
  }
}

// The two versions are equivalent in rank without being equal, so code that asks whether a release
// is newer gets a different answer from each function.
TEST(SemanticVersion, PrecedenceIgnoresBuildMetadata) {
  auto a = Version::parse("1.0.0+a");
  auto b = Version::parse("1.0.0+b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(precedence(*a, *b), std::weak_ordering::equivalent);
  EXPECT_NE(compare(*a, *b), std::strong_ordering::equal);
}

// Only the three numbers count, so "0.0.0-dev" is zero too, although it ranks below "0.0.0".
TEST(SemanticVersion, KnowsTheZeroVersionWhateverItsPreRelease) {
  EXPECT_TRUE(Version::parse("0.0.0")->is_zero());
  EXPECT_TRUE(Version::parse("0.0.0-dev")->is_zero());
  EXPECT_FALSE(Version::parse("0.0.1")->is_zero());
}

}  // namespace
}  // namespace orlume::platform::updater
