/*
 * Decides by a hash whether an id belongs to the sample, so the same id and rate give the same
 * answer.
 */
#include "orlume/analytics/sampling.hpp"

#include <cmath>

namespace orlume::analytics {

std::uint32_t sample_bucket(std::string_view anonymous_id) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char byte : anonymous_id) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return hash % SAMPLE_BUCKETS;
}

bool in_sample(std::string_view anonymous_id, double sample_rate) {
  // std::round takes halves away from zero.
  const double threshold = std::round(sample_rate * SAMPLE_BUCKETS);
  // Strict comparison: rate 0 admits nobody, rate 1 everybody.
  return threshold > static_cast<double>(sample_bucket(anonymous_id));
}

}  // namespace orlume::analytics
