/*
 * Checks that an installation id maps to a fixed bucket and that the sample rate decides which
 * buckets are in.
 */
#include <gtest/gtest.h>

#include "orlume/analytics/sampling.hpp"

namespace orlume::analytics {
namespace {

TEST(SampleBucket, MatchesTheCatalogueVectors) {
  EXPECT_EQ(sample_bucket(""), 6261u);
  EXPECT_EQ(sample_bucket("a"), 2220u);
  EXPECT_EQ(sample_bucket("019a2b3c-4d5e-7f60-8a9b-0c1d2e3f4a5b"), 4179u);
  EXPECT_EQ(sample_bucket("QmFzZTY0SW5zdGFsbGF0aW9uSWQ"), 1129u);
  EXPECT_EQ(sample_bucket("install-\xC3\xA9"), 4239u);
}

// An id is in when its bucket lies below the rate times 10,000: 0.25 gives 2500, above 2220 but
// below 4179.
TEST(InSample, ComparesTheRoundedThresholdWithTheBucket) {
  EXPECT_TRUE(in_sample("a", 0.25));
  EXPECT_FALSE(in_sample("019a2b3c-4d5e-7f60-8a9b-0c1d2e3f4a5b", 0.25));
  EXPECT_TRUE(in_sample("019a2b3c-4d5e-7f60-8a9b-0c1d2e3f4a5b", 1.0));
  EXPECT_FALSE(in_sample("a", 0.222));   // threshold 2220 equals the bucket
  EXPECT_TRUE(in_sample("a", 0.22205));  // 2220.5 rounds up
  EXPECT_FALSE(in_sample("a", 0.0));
}

}  // namespace
}  // namespace orlume::analytics
