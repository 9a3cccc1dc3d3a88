/*
 * Computes the pause after consecutive failures.
 */
#include <algorithm>

#include "orlume/analytics/sender.hpp"

namespace orlume::analytics {

std::chrono::seconds retry_after(std::uint32_t failures) {
  constexpr std::int64_t first = 30;
  constexpr std::int64_t longest = 1800;
  // Zero counts as one. Four failures give 30 << 3 = 240 seconds; seven give 1920, cut to 1800.
  const std::uint32_t doublings = std::min<std::uint32_t>(std::max<std::uint32_t>(failures, 1) - 1, 6);
  return std::chrono::seconds(std::min(first << doublings, longest));
}

}  // namespace orlume::analytics
