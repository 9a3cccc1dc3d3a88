/*
 * Decides when a scheduled check may start and when a progress report is due; each begun check
 * should be followed by its end call, which sets the wait for the next.
 */
#include "orlume/native/update/schedule.hpp"

#include <algorithm>
#include <limits>

namespace orlume::native::update {

using std::chrono::seconds;

seconds throttle_wait(std::uint32_t failures, bool focused) {
  if (focused && failures == 0) return seconds(60);
  // No failures wait 900 s, one 1800 s, and five would give 28800 s, cut to 21600 s. Limiting the
  // shift to 16 keeps it defined for any failure count.
  const std::uint64_t doubled = 900ull << std::min<std::uint32_t>(failures, 16);
  return seconds(std::min<std::uint64_t>(doubled, 21'600));
}

bool begin_scheduled_check(Schedule& schedule, std::chrono::system_clock::time_point now, bool focused) {
  // If the clock was set back, now lies before the last check, and the check runs instead of
  // waiting for the clock to catch up.
  if (schedule.last_check && now >= *schedule.last_check) {
    auto elapsed = std::chrono::duration_cast<seconds>(now - *schedule.last_check);
    if (elapsed < throttle_wait(schedule.failures, focused)) return false;
  }
  schedule.last_check = now;
  return true;
}

void end_scheduled_check(Schedule& schedule, bool succeeded) {
  if (succeeded) {
    schedule.failures = 0;
  } else if (schedule.failures < std::numeric_limits<std::uint32_t>::max()) {
    ++schedule.failures;
  }
}

bool ProgressThrottle::due(std::chrono::steady_clock::time_point now) {
  if (now - last_ < interval_) return false;
  last_ = now;
  return true;
}

}  // namespace orlume::native::update
